// A database file opened for reading, whether it is a real Access file or a store of our own.
#pragma once

#include "formats/table.h"

#include <QStringList>

#include <memory>

namespace velumo {

enum class DatabaseKind { Unknown, Access, Sqlite };

/// What a file's header says that it is; Unknown too for a file that cannot be read.
DatabaseKind databaseKindOf(const QString& path);

/// Table names match whatever their case. Every failure is a FileError that names the file.
class DatabaseFile {
public:
    virtual ~DatabaseFile() = default;
    Q_DISABLE_COPY_MOVE(DatabaseFile)

    /// The user tables, in the order of the catalogue.
    virtual QStringList tables() const = 0;
    bool hasTable(const QString& name) const;

    /// A table's rows in their stored order. Several sources may be open at once; none may outlive the file.
    virtual std::unique_ptr<RowSource> open(const QString& table) = 0;

    /// Reading fails where it meets a missing page. This also tells of a lost end that no table reaches into.
    virtual bool isCutShort() { return false; }

protected:
    explicit DatabaseFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    /// The table's position in tables(). Throws when there is no such table.
    qsizetype positionOf(const QString& table) const;

private:
    QString path_;
};

/// Who may have written a file. A store of ours, such as a prior year's, grows with its sessions and is held
/// to no size; any other file is held to the size of the other readers' input, whatever tables it holds.
enum class FileSource { Anyone, OurStore };

/// A file without a password opens whatever password is given; one with a password needs the right one.
std::unique_ptr<DatabaseFile> openDatabaseFile(const QString& path, const QString& password = {},
                                               FileSource source = FileSource::Anyone);

/// Removes the copies that a reader killed while it read a file from a copy left in the temporary folder.
void removeAbandonedCopies();

} // namespace velumo
