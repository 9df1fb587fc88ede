// Loading the files of Medicare's physician fee schedule release, exactly as they are published.
#pragma once

#include "db/database.h"

namespace velumo {

/// PPRRVU*.csv: fills `DATA0000` and notes the release and its date.
void loadRelativeValues(Database& db, const QString& path);

/// OPPSCAP*.csv: fills `DATAOPPSVIEW` and marks the capped codes. Needs the codes and the localities; the
/// rows of a locality that the store lacks are left out.
void loadOppsCaps(Database& db, const QString& path);

/// GPCI*.csv: adds the localities to `LOCATION`.
void loadLocalities(Database& db, const QString& path);

/// *LOCCO.csv: gives the localities their counties.
void loadCounties(Database& db, const QString& path);

/// ZIP5*.txt: fills `ZPLC`.
void loadZipCodes(Database& db, const QString& path);

} // namespace velumo
