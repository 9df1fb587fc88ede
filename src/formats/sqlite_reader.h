// Reads a copy of our own store, which is SQLite inside. Callers go through openDatabaseFile().
#pragma once

#include "formats/database_file.h"

namespace velumo {

std::unique_ptr<DatabaseFile> openSqliteFile(const QString& path, const QString& password, FileSource source);

} // namespace velumo
