#include "sessions/tag_lists.h"

#include "db/code_set.h"
#include "formats/access/access_writer.h"
#include "formats/database_file.h"
#include "platform/settings.h"

#include <QDir>

namespace velumo {
namespace {

constexpr const char* listTable = "taglist";
constexpr const char* nameColumn = "tagname";
constexpr const char* codeColumn = "tagcodemod";
constexpr int longestCode = 8;

} // namespace

QString tagListName(const QString& typed)
{
    return typed.trimmed().toUpper();
}

QString tagListPath(const ProgramFolder& folder)
{
    return findIgnoringCase(folder.file("backup"), tagListFileName);
}

TagLists readTagLists(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    const auto file = openDatabaseFile(path, settings::databasePassword.value());
    const auto rows = file->open(listTable);
    const int name = indexOf(rows->columns(), QString(nameColumn));
    const int code = indexOf(rows->columns(), QString(codeColumn));
    if (name < 0 || code < 0)
        throw FileError(path, "The file holds no tag lists.");

    TagLists lists;
    for (Row row; rows->next(row);)
        lists[tagListName(row[name].text())] += row[code].text();
    return lists;
}

void writeTagLists(const QString& path, const TagLists& lists)
{
    // Should this fail, so does the writer, which says why.
    QDir().mkpath(QFileInfo(path).path());
    AccessWriter writer(path);
    RowSink& rows = writer.addTable({.name = listTable,
                                     .columns = {{nameColumn, ColumnType::Text, longestTagListName},
                                                 {codeColumn, ColumnType::Text, longestCode}}});
    for (const auto& [name, codes] : lists) {
        for (const QString& code : codes)
            rows.write({name, code});
    }
    writer.commit();
}

QStringList taggedCodes(Database& db, const QString& table)
{
    return db.texts("SELECT CODEMOD FROM " + db.table(table) + where(isTagged) + " ORDER BY rowid");
}

void replaceTags(Database& db, const QString& table, const QStringList& codes)
{
    Transaction transaction(db);
    db.update(table, {{"Tag", {}}}, "Tag IS NOT NULL");
    Statement tag = db.query("UPDATE " + db.table(table) + " SET " + isTagged + " WHERE " +
                             holdsCode("CODEMOD", {}).text);
    for (const QString& code : codes)
        tag.run(holdsCode("CODEMOD", code).values);
    transaction.commit();
}

} // namespace velumo
