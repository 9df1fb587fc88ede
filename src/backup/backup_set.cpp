#include "backup/backup_set.h"

#include "app/session.h"
#include "platform/error.h"
#include "platform/replacement_file.h"

#include <cstdio>

namespace velumo {
namespace {

constexpr const char* unfinishedFolder = "velumo-unfinished";
constexpr const char* newestFolder = "velumo-newest";

QDir backupFolder(const ProgramFolder& home)
{
    return {home.file("backup")};
}

/// The entries that are named like a file of a set.
QFileInfoList setFilesIn(const QDir& folder)
{
    QFileInfoList files = folder.entryInfoList({"*.mdb"}, QDir::AllEntries | QDir::NoDotAndDotDot);
    files.removeIf([](const QFileInfo& file) {
        return file.fileName().compare(registerFile, Qt::CaseInsensitive) != 0 &&
               !isSessionTableName(file.completeBaseName());
    });
    return files;
}

/// Unlike QFile::rename() it replaces the target in one step and never falls back on copying.
void moveEntry(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw FileError(to, qt_error_string());
}

void moveNewestUp(const QDir& folder)
{
    QDir newest(folder.filePath(newestFolder));
    if (!newest.exists())
        return;
    for (const QFileInfo& file : setFilesIn(newest))
        moveEntry(file.filePath(), findIgnoringCase(folder.path(), file.fileName()));
    syncFolder(folder.path());
    newest.removeRecursively();
}

} // namespace

QString sessionFileName(const QString& table)
{
    if (!isSessionTableName(table))
        throw Error(QString("\"%1\" is not the name of a session table.").arg(table));
    return table + ".mdb";
}

bool hasBackupFiles(const ProgramFolder& home)
{
    const QDir folder = backupFolder(home);
    return !folder.entryList(QDir::Files).isEmpty() || folder.exists(newestFolder);
}

QString backupFilePath(const ProgramFolder& home, const QString& name)
{
    const QDir folder = backupFolder(home);
    const QString newest = findIgnoringCase(folder.filePath(newestFolder), name);
    return QFile::exists(newest) ? newest : findIgnoringCase(folder.path(), name);
}

NewBackupSet::NewBackupSet(const ProgramFolder& home)
    : folder_(backupFolder(home)), unfinished_(folder_.filePath(unfinishedFolder))
{
    // What would stop the files from moving up must show now, while the old set still counts.
    for (const QFileInfo& file : setFilesIn(folder_)) {
        if (!file.isFile() || !file.isWritable())
            throw FileError(file.filePath(), "The file of the previous backup cannot be replaced.");
    }
    moveNewestUp(folder_);
    if (!unfinished_.removeRecursively() || !QDir().mkpath(unfinished_.path()))
        throw FileError(folder_.path(), "The folder cannot be made or written to.");
    syncFolder(home.path());
}

NewBackupSet::~NewBackupSet()
{
    QDir(unfinished_.path()).removeRecursively();
}

void NewBackupSet::write(const QString& name, const std::function<void(const QString&)>& write) const
{
    try {
        write(path(name));
    } catch (const FileError& error) {
        if (error.path() != path(name))
            throw;
        throw FileError(folder_.filePath(name), error.reason());
    }
}

void NewBackupSet::commit()
{
    const QStringList written = unfinished_.entryList(QDir::Files);
    moveEntry(unfinished_.path(), folder_.filePath(newestFolder));
    syncFolder(folder_.path());
    moveNewestUp(folder_);

    // The files of sessions that have been dropped. One that stays does no harm: the register lacks it.
    for (const QFileInfo& file : setFilesIn(QDir(folder_.path()))) {
        if (!written.contains(file.fileName(), Qt::CaseInsensitive))
            QFile::remove(file.filePath());
    }
}

} // namespace velumo
