#include "ui/grid_model.h"

namespace velumo {
namespace {

Qt::Alignment alignmentOf(Align align, const Value& value)
{
    if (align == Align::Centre)
        return Qt::AlignCenter;
    const bool right = align == Align::Right || (align == Align::General && value.isNumber());
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

Value valueToStore(const Column& column, const QString& typed)
{
    if (!column.holdsNumbers())
        return typed.isEmpty() ? Value() : typed;
    const auto number = parseNumber(typed);
    if (!number && !typed.trimmed().isEmpty())
        throw Error("That isn't a number!");
    return number;
}

} // namespace

GridModel::GridModel(RecordView& records, QObject* parent) : QAbstractTableModel(parent), records_(records)
{
    connect(&records, &RecordView::reopened, this, &GridModel::rebind);
    connect(&records, &RecordView::valuesChanged, this, [this] {
        unreadable_ = false;
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

void GridModel::setColumns(std::vector<GridColumn> columns)
{
    columns_ = std::move(columns);
    rebind();
}

void GridModel::rebind()
{
    beginResetModel();
    unreadable_ = false;
    bindings_.clear();
    for (const GridColumn& column : columns_) {
        bindings_.push_back(
            {records_.listing().indexOf(column.field),
             column.format.isEmpty() ? std::nullopt : std::optional(NumberFormat(column.format))});
    }
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : records_.count();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(bindings_.size());
}

Value GridModel::valueAt(const QModelIndex& index) const
{
    try {
        if (!unreadable_)
            return records_.valueAt(index.row(), bindings_[index.column()].field);
    } catch (const Error& error) {
        unreadable_ = true;
        Q_EMIT failed(error.message());
    }
    return {};
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto& format = bindings_[index.column()].format;
    switch (role) {
    case Qt::DisplayRole:
        if (const QString& placeholder = columns_[index.column()].placeholder; !placeholder.isEmpty())
            return placeholder;
        return format ? (*format)(valueAt(index)) : valueAt(index).text();
    case Qt::EditRole:
        return valueAt(index).text();
    case Qt::TextAlignmentRole:
        return alignmentOf(columns_[index.column()].align, valueAt(index)).toInt();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < std::ssize(columns_))
        return columns_[section].caption.simplified();
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags shown = QAbstractTableModel::flags(index);
    return index.isValid() && !columns_[index.column()].locked ? shown | Qt::ItemIsEditable : shown;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& typed, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    try {
        const int field = bindings_[index.column()].field;
        const auto stored = records_.storedColumn(field);
        if (stored && typed.toString() != valueAt(index).text())
            records_.setValueAt(index.row(), field, valueToStore(*stored, typed.toString()));
        return stored.has_value();
    } catch (const std::exception& error) {
        Q_EMIT failed(error.what());
        return false;
    }
}

} // namespace velumo
