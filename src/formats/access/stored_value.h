// Maps Jet's columns and stored values to ours. Currency, Single and Decimal become Double; binary values
// become hexadecimal text.
#pragma once

#include "formats/access/jet_file.h"
#include "formats/table.h"

namespace velumo::jet {

Column columnOf(const File& file, const MdbColumn& column);

/// The value of a field that is neither Null nor yes/no. A memo or long binary value takes what it reads from
/// `longValueRoom` (File::longValue).
Value storedValue(File& file, const MdbColumn& column, BytesView bytes, size_t& longValueRoom);

} // namespace velumo::jet
