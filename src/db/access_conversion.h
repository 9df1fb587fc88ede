// The one-time conversion of a real Access rbrvs.mdb into a store.
#pragma once

#include "db/tables.h"

namespace velumo {

/// Replaces the Access file by a store with the rows of its known tables and of its sessions, in their order.
/// The program password and its answers are hashed. The Access file is kept beside it as rbrvs-access.mdb, or
/// under a numbered name when that is taken.
///
/// Nothing is cut to fit: a value that our schema refuses is a FileError that names its table and row. After
/// any failure or crash, the path holds either the Access file as it was or the whole store.
void convertAccessStore(const QString& path, const QString& password);

/// The rows of an Access table as one of our tables holds them: codes without trailing blanks, DRG numbers
/// with three digits, and so on.
std::unique_ptr<RowSource> convertedRows(std::unique_ptr<RowSource> source, const TableDefinition& table);

} // namespace velumo
