// The long fee table: one row for each code at each locality, with both participating fees as text.
#pragma once

#include "app/progress.h"
#include "app/session.h"
#include "formats/access/access_writer.h"

namespace velumo {

/// Adds `RBRVS_FA_NF_Fees` to a file, without the rows in which either fee is zero or unknown. The progress
/// goes one step on for each code.
void writeLongTable(Database& db, const Session& session, AccessWriter& file, Progress& progress);

} // namespace velumo
