#include "data_builder/builder.h"

#include "data_builder/medicare_files.h"
#include "data_builder/table_file.h"
#include "db/national_data.h"
#include "db/schema.h"
#include "db/starting_rows.h"
#include "db/store.h"
#include "formats/sql_types.h"
#include "platform/replacement_file.h"

#include <QDir>

namespace velumo {
namespace {

struct MedicareFile {
    const char* pattern;
    const char* table;
    void (*load)(Database&, const QString&);
};

/// Each needs only those before it.
constexpr std::array<MedicareFile, 5> medicareFiles{{
    {"PPRRVU*.csv", masterTable, loadRelativeValues},
    {"GPCI*.csv", "LOCATION", loadLocalities},
    {"*LOCCO.csv", "LOCATION", loadCounties},
    {"ZIP5*.txt", "ZPLC", loadZipCodes},
    {"OPPSCAP*.csv", "DATAOPPSVIEW", loadOppsCaps},
}};

/// The name of the one file that matches, whatever its case; empty when there is none.
QString findSource(const QDir& folder, const QStringList& patterns)
{
    const QStringList names = folder.entryList(patterns, QDir::Files);
    if (names.size() > 1)
        throw FileError(folder.path(), names.join(" and ") + " would fill the same table. Keep one of them.");
    return names.value(0);
}

/// A table file that stands in for one of Medicare's is loaded in its turn, and the others last.
std::vector<LoadedSource> loadFiles(Database& db, const QDir& folder)
{
    std::vector<LoadedSource> loaded;
    const auto loadTable = [&](const TableDefinition& table) {
        const QString name = findSource(folder, {table.name + ".csv"});
        if (name.isEmpty() || std::ranges::count(loaded, name, &LoadedSource::fileName) > 0)
            return;
        loadTableFile(db, table, folder.filePath(name));
        loaded.push_back({name, table.name});
    };
    for (const MedicareFile& file : medicareFiles) {
        const QString name = findSource(folder, {file.pattern, QString(file.table) + ".csv"});
        if (QDir::match(file.pattern, name)) {
            file.load(db, folder.filePath(name));
            loaded.push_back({name, file.table});
        } else {
            loadTable(*findTable(file.table));
        }
    }
    std::ranges::for_each(schema(), loadTable);
    return loaded;
}

void completeCodes(Database& db)
{
    QStringList starts{
        "opps_cap_ind = ifnull(opps_cap_ind, iif(NON_PE_OPPS > 0 OR FAC_PE_OPPS > 0, 'Y', '-'))"};
    for (int i = 1; i <= 5; ++i)
        starts += QString("S%1 = ifnull(S%1, 0), Freq%1 = ifnull(Freq%1, 0)").arg(i);
    for (const QString table : {masterTable, "DATAOPPSVIEW"})
        db.execute("UPDATE " + table + " SET " + starts.join(", "));

    for (const QString table : {"DME", "LAB", "JCD"})
        db.execute("UPDATE " + table + R"( SET CODEMOD = HCPCS || ifnull("Mod", '') WHERE CODEMOD IS NULL)");

    // The factor that most codes carry, unless a table file has set another.
    db.execute(
        {"UPDATE PARMS_CL SET CURCONVF = ifnull(?, 0) WHERE CURCONVF = 0", {commonConversionFactor(db)}});
    db.execute("UPDATE SESSIONS SET CURCONVF = (SELECT CURCONVF FROM PARMS_CL) WHERE CURCONVF = 0");
}

/// A table file may bring its own copy of a row that the store starts with.
void dropRepeatedStartingRows(Database& db)
{
    db.execute("DELETE FROM LOCATION WHERE ST = '**' AND rowid > 1");
    db.execute(R"(DELETE FROM ASCWAGEINDEX WHERE "State Name" = 'User Value' AND rowid > 1)");
    db.execute("DELETE FROM specdesc WHERE rowid NOT IN (SELECT min(rowid) FROM specdesc GROUP BY "
               "substr(SPECDESC, 4))");
}

/// A set that came without release dates must not go on saying that it was not loaded.
void noteUndatedSets(Database& db, const std::vector<LoadedSource>& loaded)
{
    for (const LoadedSource& source : loaded) {
        const QString set = source.table == masterTable    ? "RBRVS"
                            : source.table == "rbrvsEdits" ? "NCCI"
                                                           : source.table;
        if (const TableDefinition* dates = findTable("Dates" + set)) {
            const QString first = dates->columns.front().name;
            db.update(dates->name, {{first, "No release date given"}},
                      {quotedName(first) + " = ?", {notLoaded}});
        }
    }
}

} // namespace

std::vector<LoadedSource> loadSources(Database& db, const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        throw FileError(folder, "There is no such folder.");
    Transaction transaction(db);
    std::vector<LoadedSource> loaded = loadFiles(db, folder);
    if (loaded.empty())
        throw FileError(folder, "The folder holds none of the source files.");
    completeCodes(db);
    dropRepeatedStartingRows(db);
    if (db.scalar("SELECT 1 FROM ZIP_GPCI").isNull())
        deriveZipGpcis(db);
    noteUndatedSets(db, loaded);
    for (LoadedSource& source : loaded)
        source.tableRows = db.scalar("SELECT count(*) FROM " + quotedName(source.table)).integer();
    transaction.commit();
    return loaded;
}

std::vector<LoadedSource> buildStore(const QString& folder, const QString& output, const QString& password)
{
    if (QFileInfo::exists(output))
        throw FileError(output, "The file exists already and is not replaced.");
    ReplacementFile file(output);
    std::vector<LoadedSource> loaded;
    {
        Database db = createStore(file.temporaryPath(), password);
        loaded = loadSources(db, folder);
        // The main window opens on this code. Without a source it has no values.
        db.execute("INSERT OR IGNORE INTO DATA0000 (CODEMOD, CPT) VALUES ('10004', '10004')");
    }
    file.commit();
    return loaded;
}

} // namespace velumo
