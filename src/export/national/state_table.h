// The Lab, DMEPOS and J-code fees, copied with their one column for each state.
#pragma once

#include "app/progress.h"
#include "db/code_set.h"
#include "db/database.h"
#include "formats/access/access_writer.h"

namespace velumo {

/// Adds `LAB_States`, `DME_States` or `JCD_States` to a file. The progress goes one step on for each row.
void writeStateTable(Database& db, const CodeSet& set, AccessWriter& file, Progress& progress);

} // namespace velumo
