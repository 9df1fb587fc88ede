// A listing with a current row, for grids and finds. It is a keyset: opening it reads only the ordered row
// ids, cells are fetched a page at a time, and an edit writes through by row id.
#pragma once

#include "db/database.h"
#include "db/listing.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace velumo {

class RecordView : public QObject {
    Q_OBJECT

public:
    explicit RecordView(Database& db, QObject* parent = nullptr);

    /// Where the view stands after open().
    enum class Landing { FirstRow, SameRow };

    /// Shows a listing. SameRow stays on the current record if the listing has it, else takes the first.
    /// On failure the view is as it was.
    void open(Listing listing, Landing landing = Landing::FirstRow);
    /// Shows nothing.
    void close();
    bool isOpen() const { return !listing_.table.isEmpty(); }
    const Listing& listing() const { return listing_; }

    /// Reads the listing's rows again, staying on the current record.
    void requery();
    /// Keeps the rows and the position, but shows the values now stored.
    void refresh();

    int count() const { return static_cast<int>(ids_.size()); }
    /// From 0; -1 when the view is empty.
    int position() const { return position_; }
    /// Moves to the nearest row there is.
    void setPosition(int row);

    /// Null for a row that the view does not have.
    Value valueAt(int row, int field) const;
    /// A field of the current row; Null when there is none.
    Value value(int field) const { return valueAt(position_, field); }
    Value value(const QString& field) const;

    /// The stored column behind a field; nothing for a computed one.
    std::optional<Column> storedColumn(int field) const;
    /// Stores a value at once. Throws, changing nothing, when the field is computed or the value refused.
    void setValueAt(int row, int field, const Value& value);
    void setValue(const QString& field, const Value& value);

    /// The rows, in order, that meet a condition on the table's columns.
    std::vector<int> rowsWhere(const Sql& condition) const;
    /// Each moves to the row found; when there is none it stays and gives false.
    bool findFirst(const Sql& condition);
    bool findNext(const Sql& condition);
    bool findPrevious(const Sql& condition);

Q_SIGNALS:
    /// The rows or fields are others now. repositioned() follows.
    void reopened();
    void repositioned();
    /// Cells may hold other values.
    void valuesChanged();

private:
    using Page = std::vector<Row>;

    void show(Listing listing, std::vector<qint64> ids, std::optional<qint64> currentId);
    const Page& page(int number) const;
    int rowOf(qint64 id) const;

    Database& db_;
    Listing listing_;
    std::vector<qint64> ids_;
    int position_ = -1;
    mutable QHash<qint64, int> rowsById_; ///< Built for the first find.
    mutable QHash<int, Page> pages_;
};

} // namespace velumo
