// A record view as a table model: it formats cells as they are asked for and writes edits through.
#pragma once

#include "db/record_view.h"
#include "formats/numbers.h"

#include <QAbstractTableModel>

namespace velumo {

/// General puts numbers right and texts left.
enum class Align { General, Left, Right, Centre };

struct GridColumn {
    QString field; ///< A field of the record view's listing.
    QString caption;
    int width = 1000; ///< In twips; the grid widens a column that its caption does not fit.
    Align align = Align::General;
    QString format; ///< A number pattern, or empty for the plain value.
    bool visible = true;
    bool locked = true;
    bool fills = false;  ///< Grows to take up the grid's spare width.
    QString placeholder; ///< If not empty, every cell shows it instead of its value.

    bool operator==(const GridColumn&) const = default;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(RecordView& records, QObject* parent);

    const std::vector<GridColumn>& columns() const { return columns_; }
    void setColumns(std::vector<GridColumn> columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An emptied cell becomes Null.
    bool setData(const QModelIndex& index, const QVariant& typed, int role) override;

Q_SIGNALS:
    /// An edit was refused, or the cells could not be read.
    void failed(const QString& reason) const;

private:
    struct Binding {
        int field; ///< -1 when the listing lacks the column's field.
        std::optional<NumberFormat> format;
    };

    void rebind();
    Value valueAt(const QModelIndex& index) const;

    RecordView& records_;
    std::vector<GridColumn> columns_;
    std::vector<Binding> bindings_;
    mutable bool unreadable_ = false; ///< Told once, not for every cell.
};

} // namespace velumo
