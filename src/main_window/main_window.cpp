#include "main_window/main_window.h"

#include "app/product.h"
#include "db/store.h"
#include "main_window/code_entry.h"
#include "main_window/command_bars.h"
#include "main_window/detail_panel.h"
#include "main_window/quick_fee.h"
#include "main_window/selector_panels.h"
#include "main_window/view_selector.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>

namespace velumo {
namespace {

constexpr QSize usualSize(1280, 800);
constexpr QSize roomForFrame(16, 48);

/// Every other row of a grid is a shade nearer to the text's colour.
QColor stripeColour(const QColor& back, const QColor& text)
{
    const auto blend = [](int from, int to) { return from + (to - from) / 28; };
    return {blend(back.red(), text.red()), blend(back.green(), text.green()),
            blend(back.blue(), text.blue())};
}

} // namespace

frmMain::frmMain(const Desktop& desktop)
    : desktop_(desktop), state_(desktop.state), selectorPlace_(new QStackedWidget)
{
    setObjectName("frmMain");
    setWindowTitle(strTitle + " Version: " + productVersion());
    setWindowIcon(iconOf(Picture::Program));
    desktop.windows.setMainWindow(this);

    on(&state_, &AppState::viewLeaving, [this] { commitAllInput(*this); });
    addPanels();
    addStatusLine();
    on(&state_, &AppState::viewChanged, [this] {
        showSelector();
        if (state_.view() == View::DRG)
            entry_->setFocus();
        else
            focusGrid();
    });
    on(&state_, &AppState::refreshed, [this] { showSelector(); });
    on(&state_, &AppState::parametersChanged, [this] { applyColours(); });
    on(&state_, &AppState::exitRequested, [this] { close(); });
    on(&desktop.windows, &WindowRegistry::closed, [this](const QString& window) { returnFrom(window); });

    showSelector();
    applyColours();
    entry_->setFocus();
    resize(usualSize.boundedTo(screen()->availableSize() - roomForFrame));
}

void frmMain::addPanels()
{
    auto* commands = new CommandBars(desktop_, *this);
    auto* current = new CurrentCode(desktop_, this);
    auto* lists = new ViewSelector(desktop_);
    auto* details = new DetailPanel(desktop_, *current);
    grids_ = new GridStack(desktop_);
    entry_ = new CodeEntry(desktop_, *current, *grids_);
    addSelectors(*current);

    // The two rows of frames line up.
    auto* top = new QGridLayout;
    top->addWidget(lists, 0, 0);
    top->addWidget(selectorPlace_, 0, 1);
    top->addWidget(entry_, 1, 0);
    top->addWidget(new QuickFee(desktop_), 1, 1);
    top->setColumnStretch(1, 1);
    auto* content = new QWidget;
    // Wide, the detail panel scrolls rather than widen the window beyond a small screen.
    content->setLayout(column({top, {grids_, 1}, scrollingSideways(details)}));
    setCentralWidget(content);

    // From the code box, Tab leads straight to the grid.
    QWidget* previous = entry_->focusProxy();
    for (const CodeSetId id : allCodeSets)
        setTabOrder(std::exchange(previous, &grids_->grid(id)), &grids_->grid(id));

    connect(lists, &ViewSelector::sessionPicked, commands, &CommandBars::nameSession);
    connect(entry_, &CodeEntry::choosingRecent, lists, &QWidget::setDisabled);
    connect(details, &DetailPanel::gridWanted, this, &frmMain::focusGrid);
}

void frmMain::addSelectors(const CurrentCode& current)
{
    selectors_ = {new SettingsPanel(desktop_), new StatePanel(desktop_, current),
                  new WageIndexPanel(desktop_), new BaseRatePanel(desktop_)};
    for (SelectorPanel* selector : selectors_) {
        selectorPlace_->addWidget(selector);
        connect(selector, &SelectorPanel::gridWanted, this, &frmMain::focusGrid);
    }
}

void frmMain::addStatusLine()
{
    statusBar()->setContentsMargins(pixels(90), 0, 0, 0);
    statusBar()->addWidget(
        label("© 2025 RBRVS Velumo.  CPT® is copyright American Medical Association.", "Label5"));
    if (!holdsSampleData(state_.dbMain()))
        return;
    QLabel* warning = label("Sample data: these fees are invented. Do not bill from them.", "SampleWarning");
    warning->setStyleSheet("background: #fde7b0; color: #5c3b00; border-radius: 3px; padding: 1px 6px");
    statusBar()->addPermanentWidget(warning);
}

void frmMain::showSelector()
{
    for (SelectorPanel* selector : selectors_) {
        // Only the panel shown counts towards the window's least width.
        selector->setSizePolicy(selector->serves(state_.view()) ? QSizePolicy::Preferred
                                                                : QSizePolicy::Ignored,
                                QSizePolicy::Preferred);
        if (selector->serves(state_.view())) {
            selector->showChoice();
            selectorPlace_->setCurrentWidget(selector);
        }
    }
}

void frmMain::applyColours()
{
    const auto stored = [this](const char* parameter, QPalette::ColorRole systemRole) {
        const Value colour = state_.parameter(parameter);
        return colourFromStored(colour.isNull() ? -1 : colour.integer(), systemRole);
    };
    const QColor text = stored("GCOLOR", QPalette::Text);
    const QColor back = stored("bcolor", QPalette::Base);

    QPalette boxes;
    QPalette lists;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        boxes.setColor(group, QPalette::Text, text);
        boxes.setColor(group, QPalette::Base, back);
        boxes.setColor(group, QPalette::AlternateBase, stripeColour(back, text));
        // A closed drop-down list is drawn as a button.
        lists.setColor(group, QPalette::ButtonText, text);
        lists.setColor(group, QPalette::Button, back);
    }
    centralWidget()->setPalette(boxes);
    for (QComboBox* list : centralWidget()->findChildren<QComboBox*>())
        list->setPalette(lists);
}

void frmMain::focusGrid()
{
    grids_->shown().setFocus();
}

void frmMain::checkDataDate()
{
    const Value installed = state_.parameter("dataupdate");
    if (!installed.isNull() && installed.date() < QDate(2003, 12, 4)) {
        desktop_.prompts.tell("Your current version of RBRVS Velumo needs to be updated. Select Help -> "
                              "Upgrades -> Data Upgrades from the menu bar.");
    }
}

void frmMain::returnFrom(const QString& window)
{
    // Only once the other window has gone, and not if the program is ending with it.
    QMetaObject::invokeMethod(
        this,
        [this, window] {
            if (!isVisible())
                return;
            if (window == quickViewWindow && isMinimized()) {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                activateWindow();
            }
            desktop_.prompts.attempt([this] { checkDataDate(); });
        },
        Qt::QueuedConnection);
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
        static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized))
        desktop_.windows.close(quickViewWindow);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    desktop_.prompts.attempt([this] { commitAllInput(*this); });
    desktop_.windows.closeAll();
    event->accept();
    Q_EMIT ended();
}

} // namespace velumo
