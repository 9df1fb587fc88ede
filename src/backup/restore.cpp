#include "backup/restore.h"

#include "app/session.h"
#include "backup/backup_set.h"
#include "backup/step_error.h"
#include "backup/user_columns.h"
#include "db/code_set.h"
#include "db/schema.h"
#include "formats/database_file.h"
#include "formats/text/encoding.h"
#include "sessions/session_list.h"

#include <QSet>

namespace velumo {
namespace {

struct SavedSession {
    QString name;
    QString table;

    QString restoredTable() const { return table + '1'; }
    /// The first session keeps this rank when it has been restored before.
    bool isFirst() const { return table.startsWith(sessionTableName(1)); }
};

std::vector<SavedSession> readRegister(const ProgramFolder& home)
{
    const auto file = openDatabaseFile(backupFilePath(home, registerFile), {}, FileSource::OurStore);
    ChosenColumns rows(file->open(registerTable), {"Session", "SESTAB"});
    std::vector<SavedSession> sessions;
    for (Row row; rows.next(row);) {
        if (const QString table = row[1].text().trimmed(); table != masterTable)
            sessions.push_back({row[0].text(), table});
    }
    return sessions;
}

/// The saved name, or "Name 2" and so on where that is in use or is the name of another saved session.
QString freeName(Database& db, const SavedSession& session, const std::vector<SavedSession>& all)
{
    const QString plain = cutText(QString(session.name).remove('"'), longestSessionName);
    QString wanted = plain <= " " ? "Restored" : plain;
    if (!checkSessionName(db, wanted))
        return wanted;
    for (int number = 2;; ++number) {
        const QString suffix = ' ' + QString::number(number);
        QString name = cutText(wanted, longestSessionName - suffix.size()) + suffix;
        if (!checkSessionName(db, name) && std::ranges::count(all, name, &SavedSession::name) == 0)
            return name;
    }
}

/// Gives the codes that the table lacks.
QSet<QString> restoreCodes(Database& db, const QString& table, DatabaseFile& file, Progress& progress)
{
    ChosenColumns rows(file.open(savedCodesTable), QStringList{"Codemod"} + restoredColumns());
    Statement update = codeUpdate(db, table, restoredColumns());
    progress.start(db.scalar("SELECT count(*) FROM " + db.table(table)).integer());

    QSet<QString> missing;
    for (Row row; rows.next(row); progress.step()) {
        Value& tag = row[1];
        tag = tag.text().trimmed().isEmpty() ? Value() : tagMark;
        if (update.run(row) == 0)
            missing += row[0].text();
    }
    return missing;
}

void restoreCaptions(Database& db, const QString& session, DatabaseFile& file)
{
    QStringList names{"OPTName", "SelectZip"};
    for (int i = 1; i <= userColumnCount; ++i)
        names << QString("S%1NAME").arg(i) << QString("F%1NAME").arg(i);
    Row row;
    if (!ChosenColumns(file.open(savedSettingsTable), names).next(row))
        throw Error(QString("The backup of the session \"%1\" holds no settings.").arg(session));

    Assignments values;
    for (const QString& name : names)
        values.emplace_back(name, row[values.size()]);
    db.update("SESSIONS", values, isSession(session));
}

int restoreAll(Database& db, const ProgramFolder& home, const std::vector<SavedSession>& sessions,
               Progress& progress)
{
    Transaction transaction(db);
    // Its table stays in the database.
    if (std::ranges::any_of(sessions, &SavedSession::isFirst))
        db.execute({"DELETE FROM SESSIONS WHERE SESTAB = ?", {sessionTableName(1)}});

    QSet<QString> missing;
    for (const SavedSession& session : sessions) {
        const QString path = backupFilePath(home, sessionFileName(session.table));
        const QString table = session.restoredTable();
        if (db.hasTable(table)) {
            throw StepError(QString("Table '%1' already exists.").arg(table),
                            "Backup process has been previously executed.");
        }
        const auto file = openDatabaseFile(path, {}, FileSource::OurStore);
        BuildSessionTable(db, table, masterTable);
        missing += restoreCodes(db, table, *file, progress);

        const QString name = freeName(db, session, sessions);
        addSessionRow(db, name, table, defaultSession);
        restoreCaptions(db, name, *file);
    }
    transaction.commit();
    return static_cast<int>(missing.size());
}

} // namespace

int restoreSessions(Database& db, const ProgramFolder& home, Progress& progress)
{
    const auto sessions = inStep(noBackupFound, [&] { return readRegister(home); });
    return inStep("Error restoring backup tables.", [&] { return restoreAll(db, home, sessions, progress); });
}

} // namespace velumo
