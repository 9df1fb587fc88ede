/*
 * Holds the ordered row ids of a listing and a position among them, and reads cells from the
 * database when they are asked for. Opening and closing both end in show(), which replaces the
 * rows and empties the two caches that depend on them: the pages of cells and the map from id to
 * row. Edits go to the database by row id and drop just the page concerned. Finds run a condition
 * as a query and translate the ids it gives into row numbers.
 */
#include "db/record_view.h"

#include "formats/sql_types.h"

#include <algorithm>
#include <span>

namespace velumo {
namespace {

constexpr int pageRows = 32;
// With 32 rows to a page this keeps at most 2048 rows of cells.
constexpr int mostPagesKept = 64;

} // namespace

RecordView::RecordView(Database& db, QObject* parent) : QObject(parent), db_(db) {}

void RecordView::open(Listing listing, Landing landing)
{
    // Preparing the whole statement finds a wrong field now, and not while a grid is painting.
    db_.query(listing.select());
    // The ids gather in a local list, and the members change only in show(), so a query that
    // throws leaves the view untouched.
    std::vector<qint64> ids;
    for (Statement keys = db_.query("SELECT rowid" + listing.from() + " ORDER BY " + listing.order);
         keys.next();)
        ids.push_back(keys.integer(0));

    // A row id has a meaning only within its own table, so another table starts at the first row.
    // This is worked out before the listing is moved from below.
    const bool stay = landing == Landing::SameRow && position_ >= 0 && listing.table == listing_.table;
    show(std::move(listing), std::move(ids), stay ? std::optional(ids_[position_]) : std::nullopt);
}

void RecordView::close()
{
    show({}, {}, std::nullopt);
}

void RecordView::show(Listing listing, std::vector<qint64> ids, std::optional<qint64> currentId)
{
    listing_ = std::move(listing);
    ids_ = std::move(ids);
    rowsById_.clear();
    pages_.clear();
    const auto same = currentId ? std::ranges::find(ids_, *currentId) : ids_.end();
    // When the record is gone or none was asked for, this gives row 0, or -1 for an empty listing.
    position_ = same != ids_.end() ? static_cast<int>(same - ids_.begin()) : std::min(0, count() - 1);
    Q_EMIT reopened();
    Q_EMIT repositioned();
}

void RecordView::requery()
{
    // A closed view has no table to query. open() takes its listing by value, so the member is
    // copied before show() replaces it.
    if (isOpen())
        open(listing_, Landing::SameRow);
}

void RecordView::refresh()
{
    pages_.clear();
    Q_EMIT valuesChanged();
}

void RecordView::setPosition(int row)
{
    // The upper limit comes last so that an empty view gives -1: its count less one wins over the
    // 0.
    row = std::min(std::max(row, 0), count() - 1);
    if (row == position_)
        return;
    position_ = row;
    Q_EMIT repositioned();
}

const RecordView::Page& RecordView::page(int number) const
{
    if (const auto kept = pages_.constFind(number); kept != pages_.cend())
        return *kept;

    // Of 70 rows, page 2 starts at row 64 and holds the last 6.
    const int first = number * pageRows;
    const auto ids = std::span(ids_).subspan(first, std::min(pageRows, count() - first));
    // The IN condition promises no order, so the row id is read as an extra last cell to find each
    // record's place.
    Statement cells =
        db_.query("SELECT " + listing_.fieldList() + ", rowid FROM " + quotedName(listing_.table) +
                  Sql(" WHERE rowid IN (" + placeholders(ids.size()) + ")", Row(ids.begin(), ids.end())));
    // A record that has been deleted meanwhile stays a row of Nulls.
    Page rows(ids.size(), Row(listing_.fields.size()));
    for (Row row; cells.next(row);)
        rows[std::ranges::find(ids, row.back().integer()) - ids.begin()].swap(row);

    // The cache is emptied before the new page goes in, so the reference returned stays good until
    // the next page is loaded or dropped.
    if (pages_.size() >= mostPagesKept)
        pages_.clear();
    return *pages_.emplace(number, std::move(rows));
}

Value RecordView::valueAt(int row, int field) const
{
    if (row < 0 || row >= count() || field < 0 || field >= std::ssize(listing_.fields))
        return {};
    // Row 70 is row 6 of page 2.
    return page(row / pageRows)[row % pageRows][field];
}

Value RecordView::value(const QString& field) const
{
    return isOpen() ? value(listing_.fieldNumber(field)) : Value();
}

std::optional<Column> RecordView::storedColumn(int field) const
{
    const Field& definition = listing_.fields.at(field);
    if (!definition.isStored())
        return std::nullopt;
    return db_.query(listing_.only({definition.name}).select()).columns().front();
}

void RecordView::setValueAt(int row, int field, const Value& value)
{
    const Field& definition = listing_.fields.at(field);
    if (!definition.isStored())
        throw Error(definition.name + " is computed and cannot be changed.");
    // The range is checked first because the position is -1 in an empty view. An update that
    // changes no record means that the row has been deleted meanwhile.
    if (row < 0 || row >= count() ||
        db_.update(listing_.table, {{definition.name, value}}, {"rowid = ?", {ids_[row]}}) == 0)
        throw Error("There is no current record.");
    // The ids stay as they are, so the row keeps its place even if the new value would sort or
    // filter it elsewhere.
    pages_.remove(row / pageRows);
    Q_EMIT valuesChanged();
}

void RecordView::setValue(const QString& field, const Value& value)
{
    setValueAt(position_, listing_.fieldNumber(field), value);
}

int RecordView::rowOf(qint64 id) const
{
    // show() empties this map, so the first lookup after it fills the map again from the current
    // ids.
    if (rowsById_.isEmpty()) {
        rowsById_.reserve(count());
        for (int row = 0; row < count(); ++row)
            rowsById_.insert(ids_[row], row);
    }
    return rowsById_.value(id, -1);
}

std::vector<int> RecordView::rowsWhere(const Sql& condition) const
{
    std::vector<int> rows;
    if (ids_.empty())
        return rows;
    // Without the listing's filter: the view keeps a row that an edit has taken out of it.
    for (Statement found = db_.query("SELECT rowid FROM " + quotedName(listing_.table) + where(condition));
         found.next();) {
        // The condition can meet records outside the listing; they give -1 and are left out.
        if (const int row = rowOf(found.integer(0)); row >= 0)
            rows.push_back(row);
    }
    // The query has no ORDER BY, and findNext and findPrevious search the result by halving, which
    // needs ascending rows.
    std::ranges::sort(rows);
    return rows;
}

bool RecordView::findFirst(const Sql& condition)
{
    const std::vector<int> rows = rowsWhere(condition);
    if (rows.empty())
        return false;
    setPosition(rows.front());
    return true;
}

bool RecordView::findNext(const Sql& condition)
{
    const std::vector<int> rows = rowsWhere(condition);
    // Strictly after the current row, so repeated calls move on: with hits 2, 5 and 9 at position
    // 5 this finds 9.
    const auto next = std::ranges::upper_bound(rows, position_);
    if (next == rows.end())
        return false;
    setPosition(*next);
    return true;
}

bool RecordView::findPrevious(const Sql& condition)
{
    const std::vector<int> rows = rowsWhere(condition);
    // This gives the first hit at or after the current row, so the one before it is the nearest
    // earlier hit: 2 in the same example.
    const auto next = std::ranges::lower_bound(rows, position_);
    if (next == rows.begin())
        return false;
    setPosition(*std::prev(next));
    return true;
}

} // namespace velumo
