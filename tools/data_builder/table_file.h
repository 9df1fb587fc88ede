// Loading a <TABLE>.csv file: a heading line with some of the table's own column names, then its rows.
#pragma once

#include "db/tables.h"

namespace velumo {

/// Rows are added after the table's required ones. Release dates and `COLSTRUCT` are replaced instead, and a
/// row for `PARMS_CL` or `SESSIONS` changes the one that is there.
void loadTableFile(Database& db, const TableDefinition& table, const QString& path);

} // namespace velumo
