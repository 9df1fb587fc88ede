// A session is a row of `SESSIONS` and its own copy of the code table. This is how one is read and made.
#pragma once

#include "db/database.h"
#include "db/fee_formula.h"
#include "db/schema.h"

namespace velumo {

/// The row that new sessions start from. It is never listed as a session.
inline constexpr const char* defaultSession = "Default";

/// The user's own columns: `S1`-`S5` and `Freq1`-`Freq5`.
inline constexpr int userColumnCount = 5;
QStringList scheduleAndFrequencyColumns();

struct Session {
    QString strCurSession;
    QString strSessionTable;
    double dblConvFactor = 0;
    double dblConvAdjust = 0; ///< A fraction: 0.05 is 5%.
    bool blnUseWorkAdj = false;
    Pricing pricing;
    QString geoloc; ///< "STATE - LOCALITY"
};

/// A payment locality as the user chose it.
struct Locality {
    QString geoloc;
    QString carrier;
    QString code;
    double workGPCI = 1;
    double pracGPCI = 1;
    double malpGPCI = 1;
    QString strSelectZip; ///< Empty unless it was found by ZIP code.
    QString strRuralInd;
};

/// The condition for a session's row. Names are compared exactly.
Sql isSession(const QString& name);

/// In the order of their making, without "Default".
QStringList sessionNames(Database& db);
/// The tables that sessions name, each once and in capitals; "Default" brings the master table.
QStringList codeTablesOfSessions(Database& db);
/// Each throws when there is no such session.
Record sessionRow(Database& db, const QString& name);
Session readSession(Database& db, const QString& name);

/// The row of `LOCATION` that has a session's locality name and GPCIs, if there is one.
std::optional<Locality> localityOf(Database& db, const Session& session);

/// "DATA0007"
QString sessionTableName(qint64 number);
/// "DATA" and four or more digits.
bool isSessionTableName(const QString& name);
/// Makes a table with the master table's layout and the rows of another session table.
void BuildSessionTable(Database& db, const QString& name, const QString& rowSource);
/// Adds a row to `SESSIONS` with the factors, locality, column layout and captions of another session.
void addSessionRow(Database& db, const QString& name, const QString& table, const QString& source);

/// Sets a new database up: makes the first session in the chosen locality and makes it the current one.
void SetupTables(Database& db, const QString& name, const Locality& locality);

} // namespace velumo
