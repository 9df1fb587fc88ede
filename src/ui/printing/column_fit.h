// Fits a table's columns to the width of a page without cutting any: first by wrapping running text, then
// with smaller type, and at last by spreading them over several pages.
#pragma once

#include <vector>

namespace velumo {

/// The widths that a column can live with. They differ only for running text.
struct ColumnNeed {
    double least = 0;
    double comfortable = 0;
    double full = 0; ///< Nothing wraps.
};

struct PlacedColumn {
    int column = 0;
    double left = 0;
    double width = 0;
};

/// The columns that share a page.
using Band = std::vector<PlacedColumn>;

struct ColumnFit {
    double scale = 1; ///< The page is drawn this much smaller. The bands are measured before that.
    std::vector<Band> bands;
};

double comfortableWidth(const std::vector<ColumnNeed>& needs);

/// Every band starts with the key columns and fills the page. Throws when the page has no room for the key
/// columns and one more.
ColumnFit fitColumns(const std::vector<ColumnNeed>& needs, int keyColumns, double pageWidth);

} // namespace velumo
