// Writes a table as an Excel 4.0 worksheet or, when it has more rows than that format holds, as an Excel
// 97-2003 workbook.
#pragma once

#include "formats/excel/biff_writer.h"
#include "formats/table.h"
#include "platform/replacement_file.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace velumo {

/// The first row holds the headings. A number becomes a number cell, a text a label even when it looks like a
/// number, and Null no cell. More than 65,536 rows, 256 columns, or 255 characters in a cell is a FileError.
class WorkbookWriter : public RowSink {
public:
    /// Each row has one value for each heading.
    WorkbookWriter(const QString& path, const QStringList& headings);
    /// For the headings of a template: each row has one value for each of `names`, which goes under the
    /// heading of that name, whatever its case. A name without a heading is a FileError.
    WorkbookWriter(const QString& path, const QStringList& headings, const QStringList& names);

    void write(const Row& row) override;
    void finish() override;

private:
    struct Placement {
        int column;
        size_t value; ///< A position in the caller's row.
    };

    void addCell(int column, const Value& value);
    quint32 textIndex(int column, const QString& text);
    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void failAt(int column, const QString& reason) const;

    ReplacementFile file_;
    std::vector<Placement> placements_; ///< From left to right.
    biff::Sheet sheet_;
    QHash<QString, quint32> textIndexes_;
};

} // namespace velumo
