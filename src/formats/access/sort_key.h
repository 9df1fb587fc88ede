// Jet's sort keys: bytes whose plain order is the order of an ascending index.
#pragma once

#include "formats/access/jet_format.h"

namespace velumo::jet {

/// Adds the key of a text in the "General" order, which ignores case and trailing blanks. False when the
/// text has a character outside Windows-1252, whose place in that order is not known here.
[[nodiscard]] bool appendTextKey(Bytes& key, QStringView text);

/// Adds the key of a yes/no value, a number or a date.
void appendNumberKey(Bytes& key, Type type, double number);

void appendNullKey(Bytes& key);

} // namespace velumo::jet
