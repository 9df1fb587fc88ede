// Reads a copy of our own store, which is SQLite inside. Callers go through openDatabaseFile().
#pragma once

#include "formats/database_file.h"

namespace velumo {

std::unique_ptr<DatabaseFile> openSqliteFile(const QString& path, const QString& password);

/// The steps, in thousands, that SQLite has taken for a file since its catalogue was read. Tests count them
/// to see that a bound is weighed before the work that it bounds.
qint64 sqliteThousandSteps(const DatabaseFile& file);

} // namespace velumo
