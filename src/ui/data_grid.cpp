#include "ui/data_grid.h"

#include "ui/controls.h"

#include <QHeaderView>

namespace velumo {
namespace {

constexpr int cellPadding = 12;

/// A header whose captions wrap, and which is as high as they need.
class WrappingHeader : public QHeaderView {
public:
    explicit WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
        // A narrower section may need more lines.
        connect(this, &QHeaderView::sectionResized, this, [this](int section) {
            if (isVisible())
                headerDataChanged(Qt::Horizontal, section, section);
        });
    }

protected:
    QSize sectionSizeFromContents(int section) const override
    {
        const QString caption = model()->headerData(section, Qt::Horizontal).toString();
        const QRect room(0, 0, std::max(sectionSize(section) - cellPadding + 2, 1), 0);
        return fontMetrics().boundingRect(room, Qt::TextWordWrap, caption).size() + QSize(cellPadding, 8);
    }
};

} // namespace

DataGrid::DataGrid(const QString& name, RecordView& records, Prompts& prompts, QWidget* parent)
    : QTableView(parent), records_(records), prompts_(prompts), model_(new GridModel(records, this))
{
    setObjectName(name);
    setHorizontalHeader(new WrappingHeader(this));
    setModel(model_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(AnyKeyPressed | EditKeyPressed | SelectedClicked);
    setHorizontalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    connect(&records, &RecordView::repositioned, this, &DataGrid::followRecords);
    // Told later: a message box in the middle of an edit or a repaint would start it again.
    connect(
        model_, &GridModel::failed, this, [this](const QString& reason) { prompts_.tell(reason); },
        Qt::QueuedConnection);
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    model_->setColumns(std::move(columns));
    for (int i = 0; i < model_->columnCount(); ++i) {
        setColumnHidden(i, false);
        setColumnWidth(i, leastWidth(model_->columns()[i]));
        setColumnHidden(i, !model_->columns()[i].visible);
    }
    shareSpareWidth();
    followRecords();
}

/// No word of the caption is cut, nor an amount below a hundred thousand.
int DataGrid::leastWidth(const GridColumn& column) const
{
    QStringList words = column.caption.simplified().split(' ');
    if (column.format.contains(','))
        words += "00,000.00";
    int width = pixels(column.width);
    for (const QString& word : words)
        width = std::max(width, fontMetrics().horizontalAdvance(word) + cellPadding);
    return width;
}

void DataGrid::shareSpareWidth()
{
    std::vector<int> filling;
    int spare = viewport()->width();
    for (int i = 0; i < model_->columnCount(); ++i) {
        const GridColumn& column = columns()[i];
        if (column.visible && column.fills)
            filling.push_back(i);
        spare -= column.visible && column.fills ? leastWidth(column) : columnWidth(i);
    }
    for (const int i : filling)
        setColumnWidth(i, leastWidth(columns()[i]) + std::max(spare, 0) / static_cast<int>(filling.size()));
}

void DataGrid::setCurrentColumn(int column)
{
    currentColumn_ = column;
    followRecords();
}

void DataGrid::commitEdit()
{
    if (QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::followRecords()
{
    // Qt scrolls only to a cell that is shown.
    for (int tries = model_->columnCount(); tries > 0; --tries) {
        if (currentColumn_ < model_->columnCount() && !isColumnHidden(currentColumn_))
            break;
        currentColumn_ = (currentColumn_ + 1) % model_->columnCount();
    }
    const QModelIndex cell = model_->index(records_.position(), currentColumn_);
    if (!cell.isValid() || cell == currentIndex())
        return;
    // After a jump the row's neighbours on both sides are in sight.
    executeDelayedItemsLayout();
    const int top = rowViewportPosition(cell.row());
    const int step = verticalHeader()->defaultSectionSize();
    if (top < -step || top > viewport()->height() + step)
        scrollTo(cell, PositionAtCenter);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        currentColumn_ = current.column();
        prompts_.attempt([&] { records_.setPosition(current.row()); });
    }
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    shareSpareWidth();
}

} // namespace velumo
