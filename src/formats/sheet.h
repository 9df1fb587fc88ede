// The cells of a spreadsheet, which its file may hold in any order, read as a table.
#pragma once

#include "formats/table.h"

#include <functional>
#include <memory>
#include <vector>

namespace velumo {

inline constexpr int mostSheetColumns = 256;

struct SheetCell {
    quint16 row;
    quint16 column;
    Value value;
};

using SheetCells = std::vector<SheetCell>;

/// Reads a file with the given parser, whose Errors become FileErrors. The first row that holds anything
/// gives the names; empty rows between the others are kept. An empty text is Null, and of two values for one
/// cell the later holds. A sheet's column has no type, so each is Memo whatever its values are.
std::unique_ptr<RowSource> openSheet(const QString& path,
                                     const std::function<SheetCells(QByteArrayView)>& parse);

} // namespace velumo
