/*
 * Works out which tables hold release data, and queries or rebuilds parts of that data in the
 * store.
 */
#include "db/national_data.h"

#include "db/schema.h"

namespace velumo {

QStringList nationalTables()
{
    const QStringList settings{"PARMS_CL", "SESSIONS", "COLSTRUCT", "SHIST", "THIST", "UserPassword"};
    QStringList names;
    // Tables are national unless listed above, so a new settings table must be added to that list.
    for (const TableDefinition& table : schema()) {
        if (!settings.contains(table.name))
            names += table.name;
    }
    return names;
}

QString updateTableOf(const QString& table)
{
    return table + '1';
}

std::optional<double> commonConversionFactor(Database& db)
{
    // The factors are grouped and the most frequent comes first, so the first row answers.
    return db.scalar("SELECT CONVF FROM DATA0000 WHERE CONVF > 0 GROUP BY CONVF ORDER BY count(*) DESC")
        .number();
}

void deriveZipGpcis(Database& db)
{
    db.execute("DELETE FROM ZIP_GPCI");
    // The INSERT names no columns, so the SELECT must keep the column order of ZIP_GPCI in the
    // schema. The left join keeps a ZIP code without a matching location, with Null GPCIs.
    db.execute(R"(INSERT INTO ZIP_GPCI
        SELECT ZIPCODE, z.CARRIER, LOCALITY, "rural ind", Version, work, pract, malp, state, county, "DESC"
        FROM ZPLC z LEFT JOIN LOCATION l ON l.CARRIER = z.CARRIER AND l.LOCCODE = z.LOCALITY
        ORDER BY z.rowid)");
}

} // namespace velumo
