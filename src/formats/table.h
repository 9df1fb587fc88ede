// Tables as they stream between files and the database: the columns, one interface for every reader and
// one for every writer.
#pragma once

#include "formats/value.h"

#include <vector>

namespace velumo {

/// Access's column types. Integer has 16 bits and Long 32.
enum class ColumnType { YesNo, Integer, Long, Double, Date, Text, Memo };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 255; ///< The most characters of a Text column.
    bool allowZeroLength = true;

    bool holdsText() const { return type == ColumnType::Text || type == ColumnType::Memo; }
    bool holdsNumbers() const { return !holdsText() && type != ColumnType::Date; }
};

using Columns = std::vector<Column>;

/// The position of a column, whatever the case of its name; -1 when there is none.
inline int indexOf(const Columns& columns, QStringView name)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (name.compare(columns[i].name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual const Columns& columns() const = 0;
    /// The row of the names, as the program that made the file numbers its rows from 1; the rows follow it
    /// one by one.
    virtual int namesRow() const { return 1; }
    /// Fills the row with one value for each column; false at the end. Throws when the table is damaged,
    /// so a source that reached its end was whole.
    virtual bool next(Row& row) = 0;
};

class RowSink {
public:
    virtual ~RowSink() = default;

    /// Takes one value for each column. Throws rather than cut or drop anything.
    virtual void write(const Row& row) = 0;
    /// Completes the table. A sink that is destroyed unfinished leaves its target as it was.
    virtual void finish() = 0;
};

} // namespace velumo
