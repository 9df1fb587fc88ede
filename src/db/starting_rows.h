// The rows that every store has before any of Medicare's data is loaded.
#pragma once

#include "db/database.h"

namespace velumo {

/// What the first column of a release-date table says until its code set is loaded.
inline constexpr const char* notLoaded = "Not loaded";

/// Fills the empty tables of a new store: the parameter row, the session "Default", the main grid's columns,
/// the national locality, the user's wage index, the five code ranges, and the release dates.
void addStartingRows(Database& db);

} // namespace velumo
