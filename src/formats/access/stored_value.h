// Maps Jet's columns and stored values to ours. Currency, Single and Decimal become Double; binary values
// become hexadecimal text.
#pragma once

#include "formats/access/jet_file.h"
#include "formats/table.h"

namespace velumo::jet {

Column columnOf(const File& file, const MdbColumn& column);

/// The value of a field that is neither Null nor yes/no. A memo or long binary value charges what it reads to
/// `longValues` (File::longValue).
Value storedValue(File& file, const MdbColumn& column, BytesView bytes, File::LongValueReads& longValues);

} // namespace velumo::jet
