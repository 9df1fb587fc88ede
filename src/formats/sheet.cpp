#include "formats/sheet.h"

#include "formats/input_file.h"
#include "formats/records.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace velumo {
namespace {

class SheetTable : public SheetSource {
public:
    explicit SheetTable(Sheet sheet) : cells_(std::move(sheet.cells)), show_(std::move(sheet.show))
    {
        std::erase_if(cells_, [](const SheetCell& cell) {
            return !cell.value.isNumber() && cell.value.text().isEmpty();
        });
        if (cells_.empty())
            throw Error("The sheet is empty.");
        const int width = std::ranges::max_element(cells_, {}, &SheetCell::column)->column + 1;
        if (width > mostSheetColumns)
            throw DamagedData();
        sortByRow();

        nextRow_ = cells_.front().row;
        datesAndTimes_.resize(width);
        namesRow_ = nextRow_ + 1;
        Row names(width);
        fill(names);
        for (const Value& name : names)
            columns_.push_back({.name = name.text(), .type = ColumnType::Memo});
    }

    const Columns& columns() const override { return columns_; }
    int namesRow() const override { return namesRow_; }

    bool showsDateOrTime(size_t column) const override
    {
        return column < datesAndTimes_.size() && datesAndTimes_[column];
    }

    bool next(Row& row) override
    {
        if (nextCell_ == cells_.size())
            return false;
        row.assign(columns_.size(), Value());
        fill(row);
        return true;
    }

private:
    /// In the order of the rows, and in a row in the file's order. A file keeps its rows in order, mostly.
    void sortByRow()
    {
        if (std::ranges::is_sorted(cells_, {}, &SheetCell::row))
            return;
        std::vector<size_t> starts(std::numeric_limits<quint16>::max() + 2);
        for (const SheetCell& cell : cells_)
            ++starts[cell.row + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        SheetCells sorted(cells_.size());
        for (SheetCell& cell : cells_)
            sorted[starts[cell.row]++] = std::move(cell);
        cells_ = std::move(sorted);
    }

    void fill(Row& row)
    {
        datesAndTimes_.assign(datesAndTimes_.size(), false);
        for (; nextCell_ < cells_.size() && cells_[nextCell_].row == nextRow_; ++nextCell_) {
            SheetCell& cell = cells_[nextCell_];
            if (cell.look == 0) {
                row[cell.column] = std::move(cell.value);
                datesAndTimes_[cell.column] = false;
                continue;
            }
            ShownValue shown = show_(cell.look, *cell.value.number());
            row[cell.column] = std::move(shown.value);
            datesAndTimes_[cell.column] = shown.isDateOrTime;
        }
        ++nextRow_;
    }

    SheetCells cells_;
    std::function<ShownValue(quint16 look, double number)> show_;
    std::vector<bool> datesAndTimes_; ///< Of the row read last.
    Columns columns_;
    size_t nextCell_ = 0;
    int nextRow_ = 0;
    int namesRow_ = 1;
};

} // namespace

std::unique_ptr<SheetSource> openSheet(const QString& path, const std::function<Sheet(QByteArrayView)>& parse)
{
    const QByteArray content = readInputFile(path);
    try {
        return std::make_unique<SheetTable>(parse(content));
    } catch (const Error& error) {
        throw FileError(path, error.message());
    }
}

} // namespace velumo
