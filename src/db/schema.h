// The tables of the store, defined once for the data builder, the conversion of Access files and updates.
#pragma once

#include "db/tables.h"

namespace velumo {

/// The master code table. Every session table is a copy of it.
inline constexpr const char* masterTable = "DATA0000";

/// Every table but the sessions' own.
const std::vector<TableDefinition>& schema();

/// The table of that name, whatever its case; null when the schema has none.
const TableDefinition* findTable(const QString& name);

} // namespace velumo
