// Filling, clearing and swapping the user's columns of a session table. Schedules and frequencies share these
// operations; each is one statement, so it is done whole or not at all.
#pragma once

#include "db/database.h"

namespace velumo {

/// The codes that an operation works on.
struct CodeScope {
    QString table; ///< The session's.
    bool taggedOnly = false;
    /// In the OPPS view, the condition for the locality's rows of the OPPS table. Values and tags are then
    /// read from those rows, and written to the session's rows of the same codes.
    Sql oppsRows;
};

/// Stores an expression's value. With `takesOppsTags`, a row written from an OPPS row also gets that row's
/// tag.
void fillColumn(Database& db, const CodeScope& scope, const QString& column, const Sql& value,
                bool takesOppsTags = false);
/// Stores 0. Unless only tagged codes are meant, that is in all of the session's rows, whatever the view.
void clearColumns(Database& db, const CodeScope& scope, const QStringList& columns);
/// Always goes by the session's own tags.
void swapColumns(Database& db, const CodeScope& scope, const QString& first, const QString& second);

/// source x factor, rounded as a number pattern with so many decimals would show it.
Sql scaledSql(const Sql& source, double factor, int places);
/// The condition that the session row called `codes` has a code, whatever blanks follow its own. It can use
/// the table's key.
Sql isRowOf(const Sql& trimmedCode);

} // namespace velumo
