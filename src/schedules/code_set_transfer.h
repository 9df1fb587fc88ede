// Writing a companion code set's values into a schedule of a session table.
#pragma once

#include "db/code_set.h"
#include "db/database.h"

namespace velumo {

/// What a run takes from a code set. Every expression is over the set's table, which is called `source`.
struct Transfer {
    using Details = std::vector<std::pair<QString, Sql>>;

    Sql amount;                  ///< For the schedule.
    Sql code = "source.CODEMOD"; ///< The `CODEMOD` of the row in the session table.
    Sql filter;                  ///< The rows that take part, tags apart.
    bool carriesTags = false;    ///< A row that the session has takes the set's tag, or its lack of one.
    Sql addedNote;               ///< Is appended, after a blank, to the notes of such a row.
    /// Further columns of the row for a code that the session lacks. Without any, no code is added.
    Details newRow;
};

struct TransferTarget {
    QString table; ///< The session's.
    QString schedule;
    bool taggedOnly = false; ///< By the code set's tags.
};

/// Writes the session's rows of the set's codes and adds the missing ones, all or nothing. Of several rows
/// with one code, the first that takes part is used.
void transferCodeSet(Database& db, CodeSetId id, const Transfer& transfer, const TransferTarget& target);

} // namespace velumo
