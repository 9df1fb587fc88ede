// Reads Access 97 to 2003 (Jet 3 and 4) databases. Callers go through openDatabaseFile().
#pragma once

#include "formats/database_file.h"

namespace velumo {

std::unique_ptr<DatabaseFile> openAccessFile(const QString& path, const QString& password);

} // namespace velumo
