// Replaces the tables that hold Medicare's data, keeping what the user has put into them.
#pragma once

#include "db/database.h"

namespace velumo {

/// Gives a national table the rows of a source. Tags and the user's other columns are carried over by key.
/// Throws when the source lacks a column without which the table is of no use.
void replaceNationalTable(Database& db, const QString& table, RowSource& source);

/// Gives a session table the master table's codes and values. Its own columns and its own rows stay.
void followMasterTable(Database& db, const QString& table);

} // namespace velumo
