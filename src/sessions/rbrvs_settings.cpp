#include "sessions/rbrvs_settings.h"

namespace velumo {
namespace {

Value nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? Value() : text;
}

} // namespace

RbrvsSettings readRbrvsSettings(Database& db, const QString& session)
{
    const Session stored = readSession(db, session);
    Locality locality = localityOf(db, stored)
                            .value_or(Locality{.geoloc = stored.geoloc,
                                               .workGPCI = stored.pricing.dblWorkGPCI,
                                               .pracGPCI = stored.pricing.dblPracGPCI,
                                               .malpGPCI = stored.pricing.dblMalpGPCI});
    const Record row = sessionRow(db, session);
    locality.strSelectZip = row["SelectZip"].text();
    locality.strRuralInd = row["rualind"].text();
    return {locality, stored.dblConvFactor, stored.dblConvAdjust};
}

void storeRbrvsSettings(Database& db, const QString& session, const RbrvsSettings& settings)
{
    const Locality& locality = settings.locality;
    Transaction transaction(db);
    db.update("SESSIONS",
              {{"CURCONVF", settings.conversionFactor},
               {"CURCONVA", settings.adjustment},
               {"CURWORKGPCI", locality.workGPCI},
               {"CURPRACGPCI", locality.pracGPCI},
               {"CURMALPGPCI", locality.malpGPCI},
               {"SelectZip", nullIfEmpty(locality.strSelectZip)},
               {"rualind", nullIfEmpty(locality.strRuralInd)},
               {"GEOLOC", locality.geoloc}},
              isSession(session));
    if (!locality.carrier.isEmpty())
        db.update("PARMS_CL", {{"CARRIER", locality.carrier}, {"Loc", locality.code}});
    transaction.commit();
}

QString zipEffectiveDate(Database& db)
{
    const QString version = db.scalar("SELECT Version FROM ZPLC ORDER BY rowid").text();
    const QString quarter = QStringList{"1st", "2nd", "3rd", "4th"}.value(version.right(1).toInt() - 1);
    return quarter.isEmpty() ? QString() : quarter + " Qtr " + version.left(4);
}

} // namespace velumo
