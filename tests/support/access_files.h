// Small Access files for a test to read.
#pragma once

#include "formats/access/access_writer.h"
#include "support/rows.h"

#include <algorithm>
#include <map>

namespace velumo {

/// Each table's first row holds its column names. A column with a number in it is a Double, any other a text.
inline QString writeAccessFile(const QString& path, const std::map<QString, Rows>& tables)
{
    AccessWriter file(path);
    for (const auto& [name, rows] : tables) {
        Columns columns;
        for (const Value& heading : rows.front()) {
            const bool numeric =
                std::ranges::any_of(rows, [&](const Row& row) { return row.at(columns.size()).isNumber(); });
            columns.push_back({heading.text(), numeric ? ColumnType::Double : ColumnType::Text});
        }
        RowSink& sink = file.addTable({name, columns});
        std::for_each(rows.begin() + 1, rows.end(), [&sink](const Row& row) { sink.write(row); });
    }
    file.commit();
    return path;
}

} // namespace velumo
