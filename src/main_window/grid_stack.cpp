#include "main_window/grid_stack.h"

#include "main_window/grid_columns.h"

#include <QEvent>
#include <QStackedWidget>

namespace velumo {

GridStack::GridStack(const Desktop& desktop)
    : MainPanel(desktop),
      stack_(new QStackedWidget),
      scrollBar_(new RecordScrollBar("dbgscroll", Qt::Vertical, prompts_))
{
    for (const CodeSetId id : allCodeSets) {
        const auto number = static_cast<size_t>(id);
        const QString name = id == CodeSetId::RBRVS ? QString("dbg") : QString("DBGrid%1").arg(number);
        grids_[number] = new CodeGrid(name, state_.records(id), prompts_);
        grids_[number]->viewport()->installEventFilter(this);
        stack_->addWidget(grids_[number]);
    }
    // A two-line heading and four rows, so that the window fits a small screen also with the wide detail
    // panel.
    stack_->setMinimumHeight(pixels(1740));
    setContent(row({{stack_, 1}, scrollBar_}));
    layout()->setSpacing(0);

    on(&state_, &AppState::viewChanged, [this] { showView(); });
    for (const auto signal :
         {&AppState::refreshed, &AppState::taggedOnlyChanged, &AppState::sessionSettingsChanged})
        on(&state_, signal, [this] { Recolumnize(false); });
    showView();
}

void GridStack::commitInput()
{
    grid(CodeSetId::RBRVS).commitEdit();
}

bool GridStack::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == shown().viewport())
        scrollBar_->setPageStep(shown().pageRows());
    return false;
}

void GridStack::showView()
{
    Recolumnize(true);
    stack_->setCurrentWidget(&shown());
    scrollBar_->drive(state_.currentRecords());
    scrollBar_->setPageStep(shown().pageRows());
}

/// Widths that the user has dragged stay for as long as the layout is the same.
void GridStack::Recolumnize(bool justEntered)
{
    std::vector<GridColumn> columns = columnsOfView(state_, justEntered);
    if (columns != shown().columns())
        shown().setColumns(std::move(columns));
}

} // namespace velumo
