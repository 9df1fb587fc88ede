/*
 * Reads and creates sessions. A session is a row of SESSIONS with factors, captions and, in
 * SESTAB, the name of its code table. A new row is copied from another by addSessionRow(), a new
 * table by BuildSessionTable(). SetupTables() makes the first session from the default one, which
 * serves as a template and is left out of sessionNames(). readSession() turns a row into the
 * values that pricing uses, and localityOf() finds the locality they came from.
 */
#include "app/session.h"

#include "app/listings.h"
#include "db/tables.h"
#include "formats/numbers.h"

#include <QRegularExpression>

namespace velumo {
namespace {

// addSessionRow() uses this list both as target and as source of its copy. Columns not named here,
// such as SelectZip and CV44, start with their defaults in the new row.
QString inheritedColumns()
{
    QStringList names{"CURCONVF",    "CURCONVA", "CURUSEADJ", "CURWORKGPCI", "CURPRACGPCI",
                      "CURMALPGPCI", "GEOLOC",   "COLWS",     "COLVS",       "VelumoCOL"};
    for (int i = 1; i <= userColumnCount; ++i)
        names << QString("S%1NAME").arg(i) << QString("F%1NAME").arg(i);
    for (int i = 0; i <= 25; ++i)
        names << "CV" + Format(i, u"00");
    for (int i = 2; i <= 31; ++i)
        names << "CW" + Format(i, u"00");
    return names.join(", ");
}

/// A table that an earlier, broken-off set-up left behind is kept and gets the rows it lacks.
void makeFirstTable(Database& db, const QString& table)
{
    if (!db.hasTable(table))
        return BuildSessionTable(db, table, masterTable);
    // Rows already in the table stay untouched; only those with a missing CODEMOD are added.
    db.execute(QString("INSERT INTO %1 SELECT * FROM %2 WHERE CODEMOD NOT IN (SELECT CODEMOD FROM %1)")
                   .arg(db.table(table), masterTable));
}

} // namespace

QStringList scheduleAndFrequencyColumns()
{
    return {"S1", "S2", "S3", "S4", "S5", "Freq1", "Freq2", "Freq3", "Freq4", "Freq5"};
}

Sql isSession(const QString& name)
{
    // The binary collation makes names that differ only in case different sessions.
    return {"Session = ? COLLATE BINARY", {name}};
}

QStringList sessionNames(Database& db)
{
    return db.texts("SELECT Session FROM SESSIONS WHERE NOT " + isSession(defaultSession) +
                    " ORDER BY rowid");
}

QStringList codeTablesOfSessions(Database& db)
{
    // Spelling is evened out so that "data0001 " and "DATA0001" count as one table.
    return db.texts("SELECT DISTINCT upper(trim(SESTAB)) FROM SESSIONS WHERE trim(SESTAB) <> ''");
}

Record sessionRow(Database& db, const QString& name)
{
    auto row = db.record("SELECT * FROM SESSIONS" + where(isSession(name)));
    if (!row)
        throw Error(QString("There is no session \"%1\".").arg(name));
    return std::move(*row);
}

Session readSession(Database& db, const QString& name)
{
    const Record row = sessionRow(db, name);
    // An empty factor gives fees of 0, which nobody mistakes for real ones, and can be put right in the
    // settings.
    const auto number = [&row](const char* field) { return row[field].number().value_or(0); };
    // The last pricing value is the adjusted conversion factor: a factor of 40 with an adjustment
    // of 0.05 gives 1.05 * 40 = 42.
    return {.strCurSession = name,
            .strSessionTable = row["SESTAB"].text().trimmed(),
            .dblConvFactor = number("CURCONVF"),
            .dblConvAdjust = number("CURCONVA"),
            .blnUseWorkAdj = row["CURUSEADJ"].isTrue(),
            .pricing = {number("CURWORKGPCI"), number("CURPRACGPCI"), number("CURMALPGPCI"),
                        (number("CURCONVA") + 1) * number("CURCONVF")},
            .geoloc = row["GEOLOC"].text()};
}

std::optional<Locality> localityOf(Database& db, const Session& session)
{
    // The description starts two characters after the first dash: "AB - North" gives "North".
    // Without a dash the whole text is compared.
    const qsizetype dash = session.geoloc.indexOf('-');
    const Pricing& gpcis = session.pricing;
    // All three GPCIs and the description must match, so a session with a changed GPCI has no
    // locality.
    const auto row = db.record(
        {R"(SELECT CARRIER, LOCCODE FROM LOCATION WHERE work = ? AND pract = ? AND malp = ? AND "DESC" = ?
                      ORDER BY rowid)",
         {gpcis.dblWorkGPCI, gpcis.dblPracGPCI, gpcis.dblMalpGPCI,
          session.geoloc.mid(dash < 0 ? 0 : dash + 2)}});
    if (!row)
        return std::nullopt;
    return Locality{session.geoloc,    (*row)["CARRIER"].text(), (*row)["LOCCODE"].text(),
                    gpcis.dblWorkGPCI, gpcis.dblPracGPCI,        gpcis.dblMalpGPCI};
}

QString sessionTableName(qint64 number)
{
    return "DATA" + Format(number, u"0000");
}

bool isSessionTableName(const QString& name)
{
    // \z, unlike $, does not accept a line break at the end.
    static const QRegularExpression pattern(R"(\ADATA[0-9]{4,}\z)",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

void BuildSessionTable(Database& db, const QString& name, const QString& rowSource)
{
    // SetupTables() gets here within its own transaction, so this one must work nested.
    Transaction transaction(db);
    cloneTableLayout(db, masterTable, name);
    // SELECT * fills columns by position, so the source needs the column order of the master
    // table.
    db.execute("INSERT INTO " + db.table(name) + " SELECT * FROM " + db.table(rowSource));
    transaction.commit();
}

void addSessionRow(Database& db, const QString& name, const QString& table, const QString& source)
{
    const Sql copy(QString("INSERT INTO SESSIONS (Session, SESTAB, %1) SELECT ?, ?, %1 FROM SESSIONS")
                       .arg(inheritedColumns()),
                   {name, table});
    // execute() gives the number of rows copied; it is 0 when the source session does not exist.
    if (db.execute(copy + where(isSession(source))) != 1)
        throw Error(QString("There is no session \"%1\".").arg(source));
}

void SetupTables(Database& db, const QString& name, const Locality& locality)
{
    const QString table = sessionTableName(1);
    Transaction transaction(db);
    // The template row is changed first because the copy below inherits these columns from it.
    db.update("SESSIONS",
              {{"VelumoCOL", main_field::firstFee},
               {"CURWORKGPCI", locality.workGPCI},
               {"CURPRACGPCI", locality.pracGPCI},
               {"CURMALPGPCI", locality.malpGPCI},
               {"GEOLOC", locality.geoloc}},
              isSession(defaultSession));
    makeFirstTable(db, table);
    // A row left by an earlier run with the same name and table is removed, so repeating the
    // set-up does not list the session twice.
    db.execute("DELETE FROM SESSIONS" + where(allOf({isSession(name), {"SESTAB = ?", {table}}})));
    addSessionRow(db, name, table, defaultSession);
    // These columns are not among the inherited ones, so they are set after the copy.
    db.update("SESSIONS", {{"CV44", 1}, {"CV45", 1}}, isSession(name));
    if (!locality.strSelectZip.isEmpty())
        db.update("SESSIONS", {{"SelectZip", locality.strSelectZip}, {"rualind", locality.strRuralInd}},
                  isSession(name));
    db.update("PARMS_CL", {{"SESCOUNT", 2},
                           {"CURSES", name},
                           {"CARRIER", locality.carrier},
                           {"Loc", locality.code},
                           {"CreateTables", 1}});
    transaction.commit();
}

} // namespace velumo
