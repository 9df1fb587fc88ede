// What the data builder and the data update both know of Medicare's data in the store.
#pragma once

#include "db/database.h"

namespace velumo {

/// The tables that a release fills, its release dates included. The others hold the user's settings.
QStringList nationalTables();

/// An update database holds one row in this table, with `dataupdate` and `CURCONVF`.
inline constexpr const char* updateParameters = "parms_upd";
/// "LAB1", the table of an update database with the new rows for "LAB".
QString updateTableOf(const QString& table);

/// The conversion factor that most codes of the master table carry.
std::optional<double> commonConversionFactor(Database& db);

/// Makes the rows of `ZIP_GPCI` afresh from `ZPLC` and `LOCATION`.
void deriveZipGpcis(Database& db);

} // namespace velumo
