// What prices a session's codes: its locality and its conversion factor.
#pragma once

#include "app/session.h"

namespace velumo {

struct RbrvsSettings {
    /// Its carrier and code are empty when the locality table has no such place.
    Locality locality;
    double conversionFactor = 0;
    double adjustment = 0; ///< A fraction.
};

RbrvsSettings readRbrvsSettings(Database& db, const QString& session);
/// Stores the current session's settings, and its carrier and locality code in the parameter row.
void storeRbrvsSettings(Database& db, const QString& session, const RbrvsSettings& settings);

/// "1st Qtr 2025" for the ZIP code table; empty when its version names no quarter.
QString zipEffectiveDate(Database& db);

} // namespace velumo
