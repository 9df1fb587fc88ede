#include "startup/program.h"

#include "db/code_lookup.h"
#include "db/store.h"
#include "formats/database_file.h"
#include "main_window/commands.h"
#include "main_window/grid_columns.h"
#include "platform/settings.h"
#include "startup/agreement_window.h"
#include "startup/features.h"
#include "startup/first_time_wizard.h"
#include "ui/busy.h"
#include "update/gap_update.h"
#include "utilities/lock_window.h"

#include <QFile>

namespace velumo {
namespace {

constexpr const char* startingCode = "10004";

} // namespace

Program::Program(ProgramFolder folder, Prompts& prompts)
    : folder_(std::move(folder)), prompts_(prompts), singleCopy_(folder_)
{}

bool Program::start()
{
    folder_.create();
    if (!singleCopy_.claim())
        return false;
    openDatabase();

    if (!runLock(desktop()) || !runAgreement(desktop()))
        return false;
    const bool firstRun = needsSetUp();
    if (firstRun) {
        ResetColumnSettings(state_->dbMain());
        if (!runFirstTime(desktop()))
            return false;
    }

    showMainWindow(firstRun);
    if (firstRun) {
        prompts_.attempt([this] {
            if (hasGapCodes(state_->dbMain()))
                windows_->open({gapUpdateWindow});
        });
    }
    prompts_.attempt([this] { askAboutWorkAdjuster(); });
    deleteLeftovers();
    mainWindow_->checkDataDate();
    return mainWindow_->isVisible();
}

void Program::openDatabase()
{
    folder_.furnish();
    state_ =
        std::make_unique<AppState>(folder_, openStore(folder_.store(), settings::databasePassword.value()));
    windows_ = std::make_unique<WindowRegistry>(*state_, prompts_);
    defineFeatureWindows(*windows_);
}

bool Program::needsSetUp() const
{
    return !state_->parameter("CreateTables").isTrue() || sessionNames(state_->dbMain()).isEmpty();
}

void Program::showMainWindow(bool firstRun)
{
    const BusyCursor busy;
    state_->begin();
    LocateCode(state_->currentRecords(), CodeSetId::RBRVS, startingCode);
    mainWindow_ = std::make_unique<frmMain>(desktop());
    if (firstRun)
        mainWindow_->showMaximized();
    else
        mainWindow_->show();
    // The agreement and the wizard had the keyboard; without this, the menu bar's keys stay dead until a
    // click where no window manager hands the focus on.
    mainWindow_->activateWindow();
}

void Program::askAboutWorkAdjuster()
{
    if (state_->session().blnUseWorkAdj)
        return;
    const Message question(
        "Note: The required .8806 work adjuster setting was left unchecked from the last session of RBRVS "
        "Velumo.  For accurate Medicare fee schedules, this setting must be enabled. Select YES to reset "
        "this "
        "default on. Select NO to continue this RBRVS Velumo session without the work adjuster. If you are "
        "uncertain on how to answer this question, we recommend selecting YES.",
        Icon::None, "Work Adjuster Setting Warning");
    if (prompts_.ask(question)) {
        state_->setSessionSettings({{"CURUSEADJ", 1}});
        state_->RefreshGrid();
    }
}

/// The installers of the help books; one that cannot be deleted does no harm.
void Program::deleteLeftovers() const
{
    for (const char* name : {"help.exe", "refer.exe"})
        QFile::remove(folder_.file(name));
    removeAbandonedCopies();
}

} // namespace velumo
