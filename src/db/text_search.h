// Conditions on a text that the user typed to choose codes by their description.
#pragma once

#include "db/sql.h"

namespace velumo {

/// The condition that a column holds the text anywhere. Trailing blanks are dropped; wildcards (see like.h)
/// keep their meaning.
Sql holdsText(const QString& column, QString text);
/// The opposite, as "And Exclude" means it: an empty text gives no condition.
Sql lacksText(const QString& column, const QString& text);

} // namespace velumo
