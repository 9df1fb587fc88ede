// The cells of a spreadsheet, which its file may hold in any order, read as a table.
#pragma once

#include "formats/table.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velumo {

inline constexpr int mostSheetColumns = 256;

struct SheetCell {
    quint16 row;
    quint16 column;
    /// How the sheet shows this cell's number, told to its show function; 0 is as it is stored.
    quint16 look = 0;
    Value value;
};

/// The cells as a file gives them. A cell given again replaces the one before it, so that a sheet holds no
/// more cells than it has places, however often its file writes them.
class SheetCells {
public:
    void add(SheetCell cell)
    {
        // A file gives its cells in order, mostly, and each once: until one comes out of order, each is
        // put after the others, in a few steps.
        if (given_.empty() && (cells_.empty() || placeOf(cell) > placeOf(cells_.back()))) {
            last_ = sorted_++;
            cells_.push_back(std::move(cell));
            return;
        }
        addPlaced(std::move(cell));
    }
    /// The cell given last.
    SheetCell& last() { return cells_[last_]; }
    /// One for each place, in the order of the rows and of the columns in a row.
    std::vector<SheetCell> take() &&;
    /// How many cells it holds memory for.
    size_t room() const { return cells_.capacity(); }

private:
    static quint32 placeOf(const SheetCell& cell) { return quint32{cell.row} << 16 | cell.column; }
    static size_t bitOf(const SheetCell& cell) { return size_t{cell.row} * mostSheetColumns + cell.column; }
    /// Adds a cell once the places given are told, or the first cell out of order.
    void addPlaced(SheetCell cell);
    /// Where the place is among the sorted cells, when it is there.
    std::optional<size_t> find(quint32 place);
    /// Sorts the others in among the sorted cells, leaving the last of each place, in room for as many.
    void merge(size_t room);

    std::vector<SheetCell> cells_;
    size_t sorted_ = 0; ///< The first cells, in the order of their places, each of a place of its own.
    size_t looked_ = 0; ///< Where a place was looked for last among the sorted cells.
    size_t last_ = 0;
    std::vector<bool> given_; ///< Of each place, whether it was given, once a cell is out of order.
    size_t givenAgain_ = 0;   ///< Of the cells after the sorted ones.
};

/// What a cell shows of its number.
struct ShownValue {
    Value value;
    /// The value is then the text that the cell shows, and no amount, however it reads: 2025 under "yyyy".
    bool isDateOrTime = false;
};

/// The cells of a sheet, and how it shows their numbers. A number is shown only as its row is read, so that
/// the texts of dates cost no more than their numbers until then.
struct Sheet {
    Sheet(SheetCells cells, std::function<ShownValue(quint16 look, double number)> show = {},
          std::function<bool(quint16 look, QStringView text)> mayShow = {},
          std::function<std::optional<bool>(quint16 look, double number)> showsDigitAboveZero = {},
          std::function<bool(quint16 look, double number, QStringView text)> shows = {})
        : cells(std::move(cells)),
          show(std::move(show)),
          mayShow(std::move(mayShow)),
          showsDigitAboveZero(std::move(showsDigitAboveZero)),
          shows(std::move(shows))
    {}

    SheetCells cells;
    std::function<ShownValue(quint16 look, double number)> show;
    /// Whether a number under the look may show a text that holds the given one, in any case: false only when
    /// none does. Without it, any may.
    std::function<bool(quint16 look, QStringView text)> mayShow;
    /// Of a number under the look, whether it shows a digit from 1 to 9, where that may be told for less than
    /// its text costs; otherwise nothing.
    std::function<std::optional<bool>(quint16 look, double number)> showsDigitAboveZero;
    /// Whether the number shows a text that holds the given one, in any case, which may be told for less than
    /// the text costs. An amount shows none. Without it, the text is shown to tell.
    std::function<bool(quint16 look, double number, QStringView text)> shows;
};

/// A sheet as a table, which tells which cells of the row read last show dates or times.
class SheetSource : public RowSource {
public:
    virtual bool showsDateOrTime(size_t column) const = 0;

    /// From the next row on, a cell outside the given columns that would be shown from its number, as the
    /// text of a date that may cost many times its number, is Null in the row until show() is asked for it.
    virtual void showOnly(std::vector<bool> columns) = 0;
    /// Of the row read last, whether the cell of the column was left to show().
    virtual bool awaitsShowing(size_t column) const = 0;
    /// Whether the cell left in that column shows a text that holds the given one, in any case, told without
    /// showing it where that costs less.
    virtual bool shows(size_t column, QStringView text) = 0;
    /// Of the cell left in that column, whether it shows a digit from 1 to 9, where that may be told without
    /// showing it for less; otherwise nothing.
    virtual std::optional<bool> showsDigitAboveZero(size_t column) = 0;
    /// Shows the cell left in that column, which then shows as the others of its row do.
    virtual Value show(size_t column) = 0;
};

/// Reads a file with the given parser, whose Errors become FileErrors. The first row that holds anything
/// gives the names; empty rows between the others are kept. An empty text is Null, and of two values for one
/// cell the later holds. A sheet's column has no type, so each is Memo whatever its values are.
std::unique_ptr<SheetSource> openSheet(const QString& path,
                                       const std::function<Sheet(QByteArrayView)>& parse);

} // namespace velumo
