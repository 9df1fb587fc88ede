// The backup set in the folder "backup": a register of the sessions, and one file for each session table.
//
// Several files cannot be replaced at once, so a new set takes the old one's place in three moves:
//   1. It is written into the subfolder "velumo-unfinished", which no reader looks at.
//   2. That folder is renamed "velumo-newest". This is the moment at which the new set replaces the old.
//   3. Its files move up one by one, and it is removed.
// A reader prefers a file in that folder to one beside it, so it finds a whole set wherever a run broke off.
// The next backup tidies up. Other files in the folder, such as the saved tag lists, are never touched.
#pragma once

#include "platform/program_folder.h"

#include <QDir>

#include <functional>

namespace velumo {

/// The register's name, and that of its template in the program folder.
inline constexpr const char* registerFile = "backupAllSess.mdb";
inline constexpr const char* registerTable = "allsessions";
/// The template of a session's file, and that file's tables.
inline constexpr const char* sessionFileTemplate = "backup.mdb";
inline constexpr const char* savedCodesTable = "Data0000Bkp";
inline constexpr const char* savedSettingsTable = "SESSIONSBKP";

/// "DATA0001.mdb". Throws unless the name is a session table's, so that it cannot lead out of the folder.
QString sessionFileName(const QString& table);

/// Whether the backup folder holds any file at all.
bool hasBackupFiles(const ProgramFolder& home);
/// The full path of one of the set's files.
QString backupFilePath(const ProgramFolder& home, const QString& name);

/// Until commit() the old set is untouched, and destruction removes what was written.
class NewBackupSet {
public:
    explicit NewBackupSet(const ProgramFolder& home);
    ~NewBackupSet();
    Q_DISABLE_COPY_MOVE(NewBackupSet)

    /// Where to write one of its files.
    QString path(const QString& name) const { return unfinished_.filePath(name); }
    /// Writes one of its files through write(path). A failure names the file that it is to replace, since
    /// the folder in which it is written is none of the user's business.
    void write(const QString& name, const std::function<void(const QString&)>& write) const;
    void commit();

private:
    QDir folder_;
    QDir unfinished_;
};

} // namespace velumo
