// Whole tables as values, for comparing them.
#pragma once

#include "formats/table.h"

namespace velumo {

using Rows = std::vector<Row>;

/// The column names as a first row, then every row of the source.
inline Rows namesAndRowsOf(RowSource& source)
{
    Rows rows(1);
    for (const Column& column : source.columns())
        rows.front().emplace_back(column.name);
    for (Row row; source.next(row);)
        rows.push_back(row);
    return rows;
}

} // namespace velumo
