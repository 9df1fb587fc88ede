#include "data_builder/update_writer.h"

#include "db/national_data.h"
#include "db/starting_rows.h"
#include "db/store.h"
#include "formats/access/access_writer.h"

#include <QFileInfo>

namespace velumo {
namespace {

bool hasSource(Database& db, const QString& table, const std::vector<LoadedSource>& loaded)
{
    if (table.startsWith("Dates"))
        return db.scalar("SELECT * FROM " + db.table(table)) != notLoaded;
    return std::ranges::count(loaded, table, &LoadedSource::table) > 0;
}

void copyRows(Statement rows, const QString& table, AccessWriter& file)
{
    RowSink& copy = file.addTable({table, rows.columns()});
    for (Row row; rows.next(row);)
        copy.write(row);
}

} // namespace

std::vector<LoadedSource> buildUpdate(const QString& folder, const QString& output)
{
    if (QFileInfo::exists(output))
        throw FileError(output, "The file exists already and is not replaced.");
    Database db = createStore(":memory:", {});
    std::vector<LoadedSource> loaded = loadSources(db, folder);

    AccessWriter file(output);
    copyRows(db.query("SELECT dataupdate, CURCONVF FROM PARMS_CL"), updateParameters, file);
    for (const QString& table : nationalTables()) {
        if (hasSource(db, table, loaded))
            copyRows(db.query("SELECT * FROM " + db.table(table) + " ORDER BY rowid"), updateTableOf(table),
                     file);
    }
    file.commit();
    return loaded;
}

} // namespace velumo
