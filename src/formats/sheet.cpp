#include "formats/sheet.h"

#include "formats/input_file.h"
#include "formats/records.h"

#include <algorithm>

namespace velumo {
namespace {

class SheetTable : public RowSource {
public:
    explicit SheetTable(SheetCells cells) : cells_(std::move(cells))
    {
        std::erase_if(cells_, [](const SheetCell& cell) {
            return !cell.value.isNumber() && cell.value.text().isEmpty();
        });
        if (cells_.empty())
            throw Error("The sheet is empty.");
        const int width = std::ranges::max_element(cells_, {}, &SheetCell::column)->column + 1;
        if (width > mostSheetColumns)
            throw DamagedData();
        std::ranges::stable_sort(cells_, {}, &SheetCell::row);

        nextRow_ = cells_.front().row;
        namesRow_ = nextRow_ + 1;
        Row names(width);
        fill(names);
        for (const Value& name : names)
            columns_.push_back({.name = name.text(), .type = ColumnType::Memo});
    }

    const Columns& columns() const override { return columns_; }
    int namesRow() const override { return namesRow_; }

    bool next(Row& row) override
    {
        if (nextCell_ == cells_.size())
            return false;
        row.assign(columns_.size(), Value());
        fill(row);
        return true;
    }

private:
    void fill(Row& row)
    {
        for (; nextCell_ < cells_.size() && cells_[nextCell_].row == nextRow_; ++nextCell_)
            row[cells_[nextCell_].column] = std::move(cells_[nextCell_].value);
        ++nextRow_;
    }

    SheetCells cells_;
    Columns columns_;
    size_t nextCell_ = 0;
    int nextRow_ = 0;
    int namesRow_ = 1;
};

} // namespace

std::unique_ptr<RowSource> openSheet(const QString& path,
                                     const std::function<SheetCells(QByteArrayView)>& parse)
{
    const QByteArray content = readInputFile(path);
    try {
        return std::make_unique<SheetTable>(parse(content));
    } catch (const Error& error) {
        throw FileError(path, error.message());
    }
}

} // namespace velumo
