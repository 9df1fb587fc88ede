/*
 * Tells a database's kind by its first bytes, hands the file to the matching reader, and finds
 * tables by name for the readers built on DatabaseFile.
 */
#include "formats/database_file.h"

#include "formats/access/access_reader.h"
#include "formats/access/jet_format.h"
#include "formats/sqlite_reader.h"
#include "platform/error.h"

#include <QFileInfo>

namespace velumo {

DatabaseKind databaseKindOf(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return DatabaseKind::Unknown;
    // A shorter file gives a shorter string, which matches neither kind. The same bytes serve the
    // SQLite test, so jet::signature must not be shorter than its 16.
    const std::string header = file.read(jet::signature.size()).toStdString();
    if (header == jet::signature)
        return DatabaseKind::Access;
    // The length is stated so that the closing zero byte is compared too.
    return header.starts_with(std::string_view("SQLite format 3\0", 16)) ? DatabaseKind::Sqlite
                                                                         : DatabaseKind::Unknown;
}

bool DatabaseFile::hasTable(const QString& name) const
{
    return tables().contains(name, Qt::CaseInsensitive);
}

qsizetype DatabaseFile::positionOf(const QString& table) const
{
    const QStringList names = tables();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(table, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw FileError(path_, QString("The database has no table %1.").arg(table));
}

std::unique_ptr<DatabaseFile> openDatabaseFile(const QString& path, const QString& password,
                                               FileSource source)
{
    switch (databaseKindOf(path)) {
    case DatabaseKind::Access:
        return openAccessFile(path, password);
    case DatabaseKind::Sqlite:
        return openSqliteFile(path, password, source);
    case DatabaseKind::Unknown:
        break;
    }
    // Unknown covers three cases. Existence is tested first, because a missing file is not
    // readable either.
    const QFileInfo info(path);
    if (!info.exists())
        throw FileError(path, "The file does not exist.");
    throw FileError(path,
                    info.isReadable() ? "It is not an Access 97-2003 database." : "The file cannot be read.");
}

} // namespace velumo
