#include "ui/printing/column_fit.h"

#include "platform/error.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velumo {
namespace {

/// Nine-point type goes down to seven.
constexpr double smallestScale = 7.0 / 9;

/// The spare room goes first to the text that would wrap, then evenly to all but the key columns.
Band spread(const std::vector<ColumnNeed>& needs, const std::vector<int>& columns, int keyColumns,
            double room)
{
    double spare = room;
    double wanted = 0;
    for (const int column : columns) {
        spare -= needs[column].least;
        wanted += needs[column].full - needs[column].least;
    }
    if (spare < -1)
        throw Error("The paper is too narrow for this report.");
    const double granted = wanted > 0 ? std::clamp(spare / wanted, 0.0, 1.0) : 0;
    const int firstGrowing = std::min(keyColumns, static_cast<int>(columns.size()) - 1);
    const double extra = (spare - granted * wanted) / static_cast<double>(columns.size() - firstGrowing);

    Band band;
    double left = 0;
    for (const int column : columns) {
        const ColumnNeed& need = needs[column];
        const double width =
            std::lerp(need.least, need.full, granted) + (column >= firstGrowing ? std::max(extra, 0.0) : 0);
        band.push_back({column, left, width});
        left += width;
    }
    return band;
}

/// Fills page after page with columns of the chosen width.
std::vector<std::vector<int>> group(const std::vector<ColumnNeed>& needs, double ColumnNeed::*width,
                                    int keyColumns, double room)
{
    std::vector<int> keys(keyColumns);
    std::iota(keys.begin(), keys.end(), 0);
    for (const int key : keys)
        room -= needs[key].*width;

    std::vector<std::vector<int>> groups{keys};
    double used = 0;
    for (int column = keyColumns; column < std::ssize(needs); ++column) {
        if (used > 0 && used + needs[column].*width > room) {
            groups.push_back(keys);
            used = 0;
        }
        groups.back().push_back(column);
        used += needs[column].*width;
    }
    return groups;
}

} // namespace

double comfortableWidth(const std::vector<ColumnNeed>& needs)
{
    return std::accumulate(needs.begin(), needs.end(), 0.0,
                           [](double sum, const ColumnNeed& need) { return sum + need.comfortable; });
}

ColumnFit fitColumns(const std::vector<ColumnNeed>& needs, int keyColumns, double pageWidth)
{
    ColumnFit fit{.scale = std::clamp(pageWidth / comfortableWidth(needs), smallestScale, 1.0)};
    const double room = pageWidth / fit.scale;

    // Text is squeezed only when that saves pages. One unit is allowed for rounding.
    const auto roomy = group(needs, &ColumnNeed::comfortable, keyColumns, room + 1);
    const auto tight = group(needs, &ColumnNeed::least, keyColumns, room + 1);
    for (const std::vector<int>& columns : tight.size() < roomy.size() ? tight : roomy)
        fit.bands.push_back(spread(needs, columns, keyColumns, room));
    return fit;
}

} // namespace velumo
