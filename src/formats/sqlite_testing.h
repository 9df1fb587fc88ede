// What tests of the SQLite reader look into. The program does not include it.
#pragma once

#include "formats/database_file.h"

namespace velumo {

/// The steps, in thousands, that SQLite has taken for a file since its catalogue was read. Tests count them
/// to see that a bound is weighed before the work that it bounds.
qint64 sqliteThousandSteps(const DatabaseFile& file);

/// Stops SQLite for the file once it has taken this many thousand steps since its catalogue was read, as if
/// it could not read on, so that a test of a bound that was undone fails where it would wait.
void stopSqliteAfter(DatabaseFile& file, qint64 thousandSteps);

} // namespace velumo
