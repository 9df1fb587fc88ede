#include "main_window/code_grid.h"

#include "app/listings.h"
#include "app/session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace velumo {
namespace {

bool isSchedule(int column)
{
    return column >= main_field::firstSchedule && column < main_field::firstFrequency;
}

bool isScheduleOrFrequency(int column)
{
    return column >= main_field::firstSchedule && column < main_field::firstFrequency + userColumnCount;
}

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& cell) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (isSchedule(cell.column()))
            editor->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), editor));
        return editor;
    }

protected:
    /// The cell that typing would change stands out from its highlighted row.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& cell) const override
    {
        QStyledItemDelegate::initStyleOption(option, cell);
        if (option->state.testFlag(QStyle::State_HasFocus) && cell.flags().testFlag(Qt::ItemIsEditable))
            option->state &= ~QStyle::State_Selected;
    }
};

} // namespace

CodeGrid::CodeGrid(const QString& name, RecordView& records, Prompts& prompts)
    : DataGrid(name, records, prompts), prompts_(prompts)
{
    setItemDelegate(new CellDelegate(this));
    setAlternatingRowColors(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setCurrentColumn(1);
}

int CodeGrid::pageRows() const
{
    return std::max(viewport()->height() / verticalHeader()->defaultSectionSize(), 1);
}

void CodeGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex cell = currentIndex();
    if (event->key() == Qt::Key_Delete) {
        model()->setData(cell, "0");
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        isScheduleOrFrequency(cell.column())) {
        commitEdit();
        if (cell.data(Qt::EditRole).toString().isEmpty())
            model()->setData(cell, "0");
    }
    DataGrid::keyPressEvent(event);
}

void CodeGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    DataGrid::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && cell.column() == main_field::tag) {
        toggleTag();
        setCurrentColumn(1);
    }
}

void CodeGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // In the tag column the first click has done it.
    const QModelIndex cell = indexAt(event->pos());
    if (event->button() != Qt::LeftButton || cell.column() <= main_field::tag)
        return;
    DataGrid::mouseDoubleClickEvent(event);
    toggleTag();
}

/// The scroll bar beside the grid stands for the current row, so that row comes along.
void CodeGrid::wheelEvent(QWheelEvent* event)
{
    const int before = verticalScrollBar()->value();
    DataGrid::wheelEvent(event);
    const int rows = verticalScrollBar()->value() - before;
    prompts_.attempt([&] { records().setPosition(records().position() + rows); });
}

void CodeGrid::toggleTag()
{
    prompts_.attempt([this] {
        const bool tagged = !records().value("Tag").text().trimmed().isEmpty();
        records().setValue("Tag", tagged ? Value() : Value(tagMark));
    });
}

} // namespace velumo
