// Reads a dBASE III table.
#pragma once

#include "formats/table.h"

#include <memory>

namespace velumo {

/// The records that are not deleted, under the fields' names. Texts are trimmed, a blank field is Null, and
/// so is a memo, whose text lies in another file. A FileError when the file is no such table or not whole.
std::unique_ptr<RowSource> openDbase(const QString& path);

} // namespace velumo
