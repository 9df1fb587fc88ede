// Reads a Lotus WK1 worksheet.
#pragma once

#include "formats/sheet.h"

#include <memory>

namespace velumo {

/// The sheet as a table whose first row gives the names. A formula gives its stored result, and ERR and NA
/// are Null. A FileError when the file is no worksheet or not whole.
std::unique_ptr<SheetSource> openLotus(const QString& path);

} // namespace velumo
