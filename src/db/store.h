// The store, rbrvs.mdb: making one and opening one. It keeps a salted hash of the database password and
// opens with no other; its content is not encrypted.
#pragma once

#include "db/database.h"

namespace velumo {

/// Makes a store with every table and the starting rows, in a file that is missing or empty.
Database createStore(const QString& path, const QString& password);

/// Opens a store for reading and writing. One that is missing, damaged, foreign, locked or made with another
/// password is a FileError and stays as it is. A real Access file is converted first (access_conversion.h).
Database openStore(const QString& path, const QString& password);

/// Whether the release dates say that the codes are the invented ones that ship with the program.
bool holdsSampleData(Database& db);

} // namespace velumo
