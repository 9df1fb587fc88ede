#include "formats/sheet.h"

#include "formats/input_file.h"
#include "formats/records.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

namespace velumo {
namespace {

class SheetTable : public SheetSource {
public:
    explicit SheetTable(Sheet sheet) : cells_(std::move(sheet.cells).take()), looks_(std::move(sheet.looks))
    {
        std::erase_if(cells_, [](const SheetCell& cell) {
            return !cell.value.isNumber() && cell.value.text().isEmpty();
        });
        if (cells_.empty())
            throw Error("The sheet is empty.");
        const int width = std::ranges::max_element(cells_, {}, &SheetCell::column)->column + 1;
        if (width > mostSheetColumns)
            throw DamagedData();

        nextRow_ = cells_.front().row;
        namesRow_ = nextRow_ + 1;
        SheetRow names;
        fill(names);
        names.cells.resize(width);
        for (const Value& name : names.cells)
            columns_.push_back({.name = name.text(), .type = ColumnType::Memo});
    }

    const Columns& columns() const override { return columns_; }
    int namesRow() const override { return namesRow_; }

    bool next(Row& row) override
    {
        row_.cells = std::move(row);
        const bool more = next(row_);
        row = std::move(row_.cells);
        row.resize(columns_.size());
        return more;
    }

    bool next(SheetRow& row) override
    {
        if (nextCell_ == cells_.size())
            return false;
        fill(row);
        return true;
    }

    void showOnly(std::vector<bool> columns) override { shownColumns_ = std::move(columns); }

private:
    /// Gives the next row as far as its last cell, so that an empty row costs nothing for each column.
    void fill(SheetRow& row)
    {
        size_t end = nextCell_;
        while (end < cells_.size() && cells_[end].row == nextRow_)
            ++end;
        const size_t width = end == nextCell_ ? 0 : cells_[end - 1].column + 1;
        row.cells.clear();
        row.cells.resize(width);
        row.datesAndTimes.assign(width, false);
        row.unshown.assign(width, {});
        row.looks = looks_.get();
        for (; nextCell_ < end; ++nextCell_) {
            SheetCell& cell = cells_[nextCell_];
            if (cell.look == 0) {
                row.cells[cell.column] = std::move(cell.value);
                continue;
            }
            if (!shownColumns_.empty() &&
                (cell.column >= shownColumns_.size() || !shownColumns_[cell.column])) {
                row.unshown[cell.column] = {cell.look, *cell.value.number()};
                continue;
            }
            ShownValue shown = looks_->show(cell.look, *cell.value.number());
            row.cells[cell.column] = std::move(shown.value);
            row.datesAndTimes[cell.column] = shown.isDateOrTime;
        }
        ++nextRow_;
    }

    std::vector<SheetCell> cells_;
    std::unique_ptr<SheetLooks> looks_;
    std::vector<bool> shownColumns_; ///< None when every column is.
    SheetRow row_;                   ///< Of next(Row&).
    Columns columns_;
    size_t nextCell_ = 0;
    int nextRow_ = 0;
    int namesRow_ = 1;
};

/// Whether the cell is a text that holds the given one, in any case.
bool holdsText(const Value& cell, QStringView text)
{
    return cell.isText() && cell.text().contains(text, Qt::CaseInsensitive);
}

bool hasDigitAboveZero(const Value& cell)
{
    return std::ranges::any_of(cell.text(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

} // namespace

void SheetCells::addPlaced(SheetCell cell)
{
    const quint32 place = placeOf(cell);
    if (sorted_ == cells_.size() && (cells_.empty() || place > placeOf(cells_.back()))) {
        if (!given_.empty() && cell.column < mostSheetColumns)
            given_[bitOf(cell)] = true;
        last_ = sorted_++;
        cells_.push_back(std::move(cell));
        return;
    }
    // Once one is out of order, the places given, in 2 MB, tell a cell given again, which alone is looked
    // for.
    if (given_.empty()) {
        given_.resize(std::size_t{std::numeric_limits<quint16>::max() + 1} * mostSheetColumns);
        for (const SheetCell& before : cells_) {
            if (before.column < mostSheetColumns)
                given_[bitOf(before)] = true;
        }
    }
    // A sheet so wide is refused, unless all of it beyond its columns is empty.
    const bool inSheet = cell.column < mostSheetColumns;
    const bool givenAgain = !inSheet || given_[bitOf(cell)];
    const auto replaces = [&] {
        const std::optional<size_t> found = givenAgain ? find(place) : std::nullopt;
        if (found) {
            cells_[*found] = std::move(cell);
            last_ = *found;
        }
        return found.has_value();
    };
    if (replaces())
        return;
    // Before the cells take more room, those given again give theirs back when they are a quarter of them,
    // and the others are sorted in when they are half and this one is given again, so that the rest of a
    // sheet written again, as 252 MB of rows from the last up, takes the places of its cells. Either needs
    // a quarter of the room given since the last sort.
    const size_t unsorted = cells_.size() - sorted_;
    if (cells_.size() == cells_.capacity() && (givenAgain_ + (givenAgain ? 1 : 0) >= cells_.capacity() / 4 ||
                                               (givenAgain && unsorted >= cells_.capacity() / 2))) {
        merge(cells_.capacity());
        givenAgain_ = 0;
        if (replaces())
            return;
    }
    givenAgain_ += givenAgain ? 1 : 0;
    if (inSheet)
        given_[bitOf(cell)] = true;
    last_ = cells_.size();
    cells_.push_back(std::move(cell));
}

std::vector<SheetCell> SheetCells::take() &&
{
    if (sorted_ < cells_.size())
        merge(cells_.size());
    return std::move(cells_);
}

std::optional<size_t> SheetCells::find(quint32 place)
{
    // A row is given in order, mostly, whether it is given again or for the first time: its next cell
    // stands where the one before was looked for, or just after it.
    const auto boundsAt = [this, place](size_t at) {
        return at <= sorted_ && (at == sorted_ || place <= placeOf(cells_[at])) &&
               (at == 0 || placeOf(cells_[at - 1]) < place);
    };
    if (!boundsAt(looked_) && !boundsAt(++looked_)) {
        const auto sorted = std::span(cells_).first(sorted_);
        looked_ = std::ranges::lower_bound(sorted, place, {}, placeOf) - sorted.begin();
    }
    if (looked_ < sorted_ && placeOf(cells_[looked_]) == place)
        return looked_;
    return std::nullopt;
}

void SheetCells::merge(size_t room)
{
    // By row, then by column within a row, each keeping the order in which the file gave them.
    std::vector<size_t> starts(std::numeric_limits<quint16>::max() + 2);
    for (const SheetCell& cell : cells_)
        ++starts[cell.row + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<quint32> order(cells_.size());
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    for (size_t at = 0; at < cells_.size(); ++at)
        order[next[cells_[at].row]++] = static_cast<quint32>(at);
    // Within a row, the order in which they came is the last key, which a sort that keeps it would take
    // memory for at each row.
    const auto key = [this](quint32 at) { return quint64{cells_[at].column} << 32 | at; };
    for (size_t row = 0; row + 1 < starts.size(); ++row) {
        const auto cells = std::span(order).subspan(starts[row], starts[row + 1] - starts[row]);
        if (!std::ranges::is_sorted(cells, {}, key))
            std::ranges::sort(cells, {}, key);
    }
    std::vector<SheetCell> merged;
    merged.reserve(room);
    for (size_t at = 0; at < order.size(); ++at) {
        if (at + 1 == order.size() || placeOf(cells_[order[at]]) != placeOf(cells_[order[at + 1]]))
            merged.push_back(std::move(cells_[order[at]]));
    }
    cells_ = std::move(merged);
    sorted_ = cells_.size();
    looked_ = 0;
}

void SheetLooks::Told::clear()
{
    last.clear();
    ofKeys.clear();
}

quint64 SheetLooks::keyOf(quint16 /*look*/, double number)
{
    return std::bit_cast<quint64>(number);
}

template <typename Tell>
std::optional<bool> SheetLooks::answerOf(Told& told, quint16 look, double number, const Tell& tell)
{
    // Cells of a row may take turns with a few numbers, or each column hold its own, and cells of one text
    // may each hold another number: of a few thousand keys, each is told once.
    constexpr qsizetype mostKeys = 4096;
    if (look >= told.last.size())
        told.last.resize(look + 1);
    Last& last = told.last[look];
    const auto bits = std::bit_cast<quint64>(number);
    if (last.isKnown && last.number == bits)
        return last.answer;
    const quint64 key = keyOf(look, number);
    if (!last.isKnown || last.key != key) {
        auto known = told.ofKeys.constFind({look, key});
        if (known == told.ofKeys.cend()) {
            if (told.ofKeys.size() >= mostKeys)
                told.ofKeys.clear();
            known = told.ofKeys.insert({look, key}, tell());
        }
        last = {.key = key, .answer = *known, .isKnown = true};
    }
    last.number = bits;
    return last.answer;
}

std::optional<bool> SheetLooks::holds(quint16 look, double number, QStringView text)
{
    if (text != heldText_) {
        heldText_ = text.toString();
        held_.clear();
    }
    if (!mayHold(look, text))
        return false;
    return answerOf(held_, look, number, [&] { return tellHolds(look, number, text); });
}

std::optional<bool> SheetLooks::hasDigitAboveZero(quint16 look, double number)
{
    return answerOf(digits_, look, number, [&] { return tellHasDigitAboveZero(look, number); });
}

const Value& SheetRow::cell(size_t position)
{
    static const Value null;
    if (position >= cells.size())
        return null;
    if (isUnshown(position)) {
        const UnshownCell unshownCell = std::exchange(unshown[position], {});
        ShownValue shown = looks->show(unshownCell.look, unshownCell.number);
        cells[position] = std::move(shown.value);
        datesAndTimes[position] = shown.isDateOrTime;
    }
    return cells[position];
}

bool SheetRow::holds(size_t position, QStringView text)
{
    const std::optional<bool> told =
        isUnshown(position) ? looks->holds(unshown[position].look, unshown[position].number, text)
                            : std::nullopt;
    return told ? *told : holdsText(cell(position), text);
}

bool SheetRow::hasDigitAboveZero(size_t position)
{
    const std::optional<bool> told =
        isUnshown(position) ? looks->hasDigitAboveZero(unshown[position].look, unshown[position].number)
                            : std::nullopt;
    return told ? *told : velumo::hasDigitAboveZero(cell(position));
}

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
