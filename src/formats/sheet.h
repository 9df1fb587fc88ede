// The cells of a spreadsheet, which its file may hold in any order, read as a table.
#pragma once

#include "formats/table.h"

#include <QHash>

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

/// How a sheet shows its numbers, under each of its looks, counted from 1. What a number shows, such as the
/// text of a date, may cost many times the number: whether it holds a text, or a digit from 1 to 9, is told
/// without it where that costs less, and is nothing where only what it shows can tell. Each is decided once
/// for each look and key of a number, of a few thousand asked lately, as cell after cell holds the same one,
/// a number that shows the same, or one of a few in turn.
class SheetLooks {
public:
    virtual ~SheetLooks() = default;
    virtual ShownValue show(quint16 look, double number) = 0;
    /// Whether what it shows is a text that holds the given one, in any case; an amount holds none.
    std::optional<bool> holds(quint16 look, double number, QStringView text);
    std::optional<bool> hasDigitAboveZero(quint16 look, double number);

protected:
    virtual std::optional<bool> tellHolds(quint16 look, double number, QStringView text) = 0;
    /// Whether some number under the look may show a text that holds the given one; false only when none
    /// does, which is then told of every number without its key.
    virtual bool mayHold(quint16 /*look*/, QStringView /*text*/) { return true; }
    virtual std::optional<bool> tellHasDigitAboveZero(quint16 look, double number) = 0;
    /// Of a number, a key that it shares only with numbers of which the look tells the same, such as those
    /// that it shows alike: by default, the number itself.
    virtual quint64 keyOf(quint16 look, double number);

private:
    /// Of a look, the number asked of last, its key and what was told of it.
    struct Last {
        quint64 number = 0;
        quint64 key = 0;
        std::optional<bool> answer;
        bool isKnown = false;
    };
    /// What was told of the looks and keys asked lately, and of each look of the number and the key asked
    /// last, which cell after cell holds, however many looks take turns.
    struct Told {
        std::vector<Last> last;
        QHash<std::pair<quint16, quint64>, std::optional<bool>> ofKeys;
        void clear();
    };
    template <typename Tell>
    std::optional<bool> answerOf(Told& told, quint16 look, double number, const Tell& tell);

    QString heldText_;
    Told held_; ///< Whether they hold heldText_.
    Told digits_;
};

/// The cells of a sheet, and how it shows their numbers. A number is shown only as its row is read, so that
/// the texts of dates cost no more than their numbers until then.
struct Sheet {
    Sheet(SheetCells cells, std::unique_ptr<SheetLooks> looks = {})
        : cells(std::move(cells)), looks(std::move(looks))
    {}

    SheetCells cells;
    /// None when every cell keeps its number, as a cell of look 0 does.
    std::unique_ptr<SheetLooks> looks;
};

/// Of a cell that a sheet left unshown, how it shows once asked.
struct UnshownCell {
    quint16 look = 0; ///< 0 of a cell that was shown.
    double number = 0;
};

/// A row of a sheet, whose cells outside the columns that its reader asked for may be left unshown: Null
/// until cell() is asked for them.
struct SheetRow {
    Row cells;
    /// The cells that show dates or times: each is the text that it shows, and never an amount.
    std::vector<bool> datesAndTimes;
    std::vector<UnshownCell> unshown;
    /// Of the sheet, which the row asks how its unshown cells show.
    SheetLooks* looks = nullptr;

    bool showsDateOrTime(size_t position) const
    {
        return position < datesAndTimes.size() && datesAndTimes[position];
    }
    bool isUnshown(size_t position) const { return position < unshown.size() && unshown[position].look != 0; }
    /// The cell, shown first when it was left unshown; Null beyond the cells.
    const Value& cell(size_t position);
    /// Whether the cell is a text that holds the given one, in any case, asked of its look when unshown.
    bool holds(size_t position, QStringView text);
    /// Whether the cell's text has a digit from 1 to 9, asked of its look when unshown.
    bool hasDigitAboveZero(size_t position);
};

/// A sheet as a table.
class SheetSource : public RowSource {
public:
    using RowSource::next;
    /// From the next row on, a cell outside the given columns that would be shown from its number, as the
    /// text of a date that may cost many times its number, is left unshown.
    virtual void showOnly(std::vector<bool> columns) = 0;
    /// As next(Row&), but only as far as the row's last cell, so that an empty row holds none; telling how
    /// the cells show. False at the end.
    virtual bool next(SheetRow& row) = 0;
};

/// Reads a file with the given parser, whose Errors become FileErrors. The first row that holds anything
/// gives the names; empty rows between the others are kept. An empty text is Null, and of two values for one
/// cell the later holds. A sheet's column has no type, so each is Memo whatever its values are.
std::unique_ptr<SheetSource> openSheet(const QString& path,
                                       const std::function<Sheet(QByteArrayView)>& parse);

} // namespace velumo
