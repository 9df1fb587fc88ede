#include "schedules/schedule_manager.h"

#include "app/product.h"
#include "ui/busy.h"

namespace velumo {
namespace {

constexpr int helpContext = 580;

} // namespace

frmSchedules::frmSchedules(const Desktop& desktop)
    : Window(desktop, "frmSchedules", strTitle + " Schedule Manager"),
      session_(sessionLabel()),
      tabs_(named<QTabWidget>("SSTab1"))
{
    closeQuickView();
    QPushButton* runButton = button("btn(0)", "Run", [this] { run(); });
    QPushButton* cancelButton = button("btn(1)", "Cancel", [this] { reject(); });
    schedules_ = new SchedulePage(desktop, runButton, helpButton("btnHelp", "Help", helpContext));
    frequencies_ = new FrequencyPage(desktop);
    tabs_->addTab(schedules_, "   User Defined Schedules S1 - S5   ");
    tabs_->addTab(frequencies_, "   User Defined Frequencies Freq1 - Freq5   ");
    tabs_->setUsesScrollButtons(false);
    setFixedLayout(column(
        {frame({}, "Applying to Session :", row({session_})), tabs_, row({gap, runButton, cancelButton})}));
    tabThrough({findChild<QWidget*>("Check1"), runButton, cancelButton});
    load();

    on(tabs_, &QTabWidget::currentChanged, [this] { currentPage().restart(); });
    on(&state_, &AppState::sessionSwitched, [this] { load(); });
    on(&state_, &AppState::viewChanged, [this] { load(); });
}

void frmSchedules::load()
{
    session_->setText(state_.session().strCurSession);
    tabs_->setCurrentWidget(schedules_);
    tabs_->setTabEnabled(tabs_->indexOf(frequencies_), state_.view() != View::OPPS);
    schedules_->load();
    frequencies_->load();
}

void frmSchedules::run()
{
    const BusyCursor busy;
    const Message notice = carryOut(state_, currentPage().choices());
    state_.RefreshGrid();
    prompts_.tell(notice);
}

ColumnPage& frmSchedules::currentPage() const
{
    return *static_cast<ColumnPage*>(tabs_->currentWidget());
}

} // namespace velumo
