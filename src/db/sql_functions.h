// The functions that our SQL has beyond SQLite's. Each gives Null when an argument is Null.
//
//   Round(x, places), CLng(x), Format(x, pattern)   as in formats/numbers.h
//   RoundAsFormatted(x, places)                     the same
//   text LIKE pattern                               as in like.h
//   Fee(...) and the code sets' fees                written by the builders in fee_formula.h
#pragma once

struct sqlite3;

namespace velumo {

void addSqlFunctions(sqlite3* connection);

} // namespace velumo
