// How a column's Access type and size are kept as its declared type in our SQLite store.
#pragma once

#include "formats/table.h"

namespace velumo {

/// YESNO, SHORT, LONG, DOUBLE, DATETIME, TEXT(n) or LONGTEXT.
QString declaredType(const Column& column);

/// The reverse. A declaration that is none of ours gives a memo, which holds any value.
Column columnFromDeclaration(const QString& name, const QString& declaredType);

/// A name between double quotation marks, whatever it holds.
QString quotedName(const QString& name);

} // namespace velumo
