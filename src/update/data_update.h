// Brings the store up to a newer Medicare release, from an update database.
#pragma once

#include "app/progress.h"
#include "db/database.h"

namespace velumo {

/// The release date that an update database gives; invalid if it gives none. Throws for any other file.
QDate updateDate(const QString& path);

/// Replaces each national table that the update has rows for, and brings every session along. A session
/// whose conversion factor was that of "Default", or whose GPCIs were its locality's, takes the new ones.
/// Gives the names of the sessions that kept values of their own. After a failure nothing has changed.
QStringList applyDataUpdate(Database& db, const QString& path, Progress& progress);

} // namespace velumo
