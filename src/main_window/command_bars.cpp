#include "main_window/command_bars.h"

#include "main_window/main_panel.h"
#include "platform/shell.h"
#include "ui/busy.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace velumo {

CommandBars::CommandBars(const Desktop& desktop, QMainWindow& window)
    : QObject(&window), desktop_(desktop), state_(desktop.state), window_(window)
{
    addMenuItems(*window.menuBar(), menuTree());
    addToolbar();
    for (const auto signal : {&AppState::viewChanged, &AppState::taggedOnlyChanged, &AppState::refreshed})
        connect(&state_, signal, this, &CommandBars::followState);
    followState();
}

void CommandBars::nameSession()
{
    namesSession_ = true;
    followState();
}

void CommandBars::addMenuItems(QWidget& menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        auto* action = named<QAction>(item.name, item.caption, this);
        if (!item.items.empty()) {
            auto* submenu = new QMenu(&menu);
            addMenuItems(*submenu, item.items);
            action->setMenu(submenu);
        } else if (std::holds_alternative<std::monostate>(item.command)) {
            action->setSeparator(true);
        } else {
            connectGuarded(desktop_.prompts, action, &QAction::triggered, this,
                           [this, command = item.command] { run(command); });
        }
        action->setVisible(!item.hidden);
        menu.addAction(action);
        menuActions_.emplace_back(action, item.scope);
    }
}

void CommandBars::addToolbar()
{
    auto* toolbar = named<QToolBar>("Toolbar1");
    toolbar->setMovable(false);
    toolbar->toggleViewAction()->setVisible(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize({32, 32});
    window_.addToolBar(toolbar);

    const auto count = static_cast<int>(toolButtons(View::RBRVS, false).size());
    for (int i = 0; i < count; ++i) {
        QAction* action = toolbar->addAction(QString());
        QWidget* button = toolbar->widgetForAction(action);
        button->setObjectName(element("Toolbar1", i + 1));
        button->setMinimumWidth(pixels(1260));
        connectGuarded(desktop_.prompts, action, &QAction::triggered, this,
                       [this, i] { run(toolButtons(state_.view(), state_.taggedOnly())[i].command); });
        toolActions_.push_back(action);
    }
}

void CommandBars::followState()
{
    for (const auto& [action, scope] : menuActions_)
        action->setEnabled(covers(scope, state_.view()));
    if (namesSession_) {
        findChild<QAction*>("mnuFileExport(0)")
            ->setText("RBRVS Session: " + withoutShortcut(state_.session().strCurSession));
    }

    auto action = toolActions_.begin();
    for (const ToolButton& button : toolButtons(state_.view(), state_.taggedOnly())) {
        if ((*action)->text() != button.caption) {
            (*action)->setText(button.caption);
            (*action)->setIcon(iconOf(button.picture));
        }
        (*action++)->setEnabled(covers(button.scope, state_.view()));
    }
}

void CommandBars::run(const Command& command)
{
    commitAllInput(window_);
    if (const auto* opening = std::get_if<Opening>(&command))
        desktop_.windows.open(*opening);
    else if (const auto* page = std::get_if<HelpPage>(&command))
        showHelp(&window_, page->book, page->context);
    else
        runOwn(std::get<OwnCommand>(command));
}

void CommandBars::runOwn(OwnCommand command)
{
    switch (command) {
    case OwnCommand::ToggleTagged:
        return toggleTagged();
    case OwnCommand::ClearAllTags:
        return clearAllTags();
    case OwnCommand::OpenFedRegPdf:
        return OpenFedRegPdf();
    case OwnCommand::Exit:
        window_.close();
    }
}

void CommandBars::toggleTagged()
{
    if (!state_.setTaggedOnly(!state_.taggedOnly()))
        desktop_.prompts.tell(noTaggedCodes);
}

void CommandBars::clearAllTags()
{
    if (!desktop_.prompts.ask(
            {"Warning 'Clear All Tags' will permenantly remove all tagged codes from the main "
             "screen! Yes to Continue.",
             Icon::Warning}))
        return;
    {
        const BusyCursor busy;
        state_.dbMain().update(state_.listing(CodeSetId::RBRVS).table, {{"Tag", {}}}, "Tag IS NOT NULL");
        state_.setTaggedOnly(false);
    }
    desktop_.prompts.tell("All tags have been cleared.");
}

void CommandBars::OpenFedRegPdf()
{
    if (!ShellOpenFile(state_.folder().file("fedreg.pdf")))
        desktop_.prompts.tell("Could not open a pdf reader for viewing document.");
}

} // namespace velumo
