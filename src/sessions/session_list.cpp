#include "sessions/session_list.h"

namespace velumo {
namespace {

void requireFreeName(Database& db, const QString& name)
{
    if (const auto refusal = checkSessionName(db, name))
        throw Error(*refusal);
}

/// Whether a table is a session's copy of the codes that no row of `SESSIONS` names any more.
bool isAbandoned(Database& db, const QString& table)
{
    return isSessionTableName(table) && table.compare(masterTable, Qt::CaseInsensitive) != 0 &&
           db.hasTable(table) &&
           !db.scalar({"SELECT 1 FROM SESSIONS WHERE trim(SESTAB) = ? COLLATE NOCASE", {table}}).isTrue();
}

} // namespace

std::optional<QString> checkSessionName(Database& db, const QString& name)
{
    if (name.contains('"'))
        return "Session name can not contain quotation marks.  Please re-enter.";
    if (name <= " ")
        return "New Session Name cannot be blank.";
    if (name.size() > longestSessionName)
        return QString("The session name may be 1 to %1 characters in length.").arg(longestSessionName);
    if (name == defaultSession || name == makeNewSessionEntry || sessionNames(db).contains(name))
        return "The New Session Name matches an existing name.\n\nPlease enter a new name.";
    return std::nullopt;
}

void createSession(Database& db, const NewSession& session)
{
    Transaction transaction(db);
    requireFreeName(db, session.name);
    // A restore can leave tables that the counter does not know of.
    qint64 number = db.scalar("SELECT SESCOUNT FROM PARMS_CL").integer();
    while (db.hasTable(sessionTableName(number)))
        ++number;
    const QString table = sessionTableName(number);
    BuildSessionTable(db, table, readSession(db, session.copyOf).strSessionTable);
    addSessionRow(db, session.name, table, session.copyOf);
    db.update("PARMS_CL", {{"SESCOUNT", number + 1}});
    transaction.commit();
}

void requireIdleSession(Database& db, const QString& name)
{
    if (!sessionNames(db).contains(name))
        throw Error(QString("There is no session \"%1\".").arg(name));
    if (db.scalar("SELECT CURSES FROM PARMS_CL") == name)
        throw Error("You can NOT delete or rename the currently active session.");
}

void renameSession(Database& db, const QString& name, const QString& newName)
{
    Transaction transaction(db);
    requireIdleSession(db, name);
    requireFreeName(db, newName);
    db.update("SESSIONS", {{"Session", newName}}, isSession(name));
    transaction.commit();
}

void dropSession(Database& db, const QString& name)
{
    Transaction transaction(db);
    requireIdleSession(db, name);
    const QString table = readSession(db, name).strSessionTable;
    db.execute("DELETE FROM SESSIONS" + where(isSession(name)));
    if (isAbandoned(db, table))
        db.execute("DROP TABLE " + db.table(table));
    transaction.commit();
}

} // namespace velumo
