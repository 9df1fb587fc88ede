#include "backup/carry_over_window.h"

#include "backup/step_error.h"
#include "ui/progress_window.h"

#include <QDir>
#include <QScopeGuard>

namespace velumo {
namespace {

/// The folder in which the file dialog starts when it holds a database.
QString lastYearsFolder()
{
    return QDir::home().filePath("RBRVS Velumo 2024");
}

QString instructions()
{
    return "This option is for importing S1-S5 and Freq1-Freq5 data from a prior year's version of RBRVS "
           "Velumo.  If you do not have a prior version of RBRVS Velumo software then you should not attempt "
           "to run this option.\r\n\r\n Select the file rbrvs.mdb where your prior S1-S5 and Freq1-Freq5 are "
           "located. The default path for the 2024 RBRVS Velumo software is " +
           QDir::toNativeSeparators(lastYearsFolder()) + ".\r\n";
}

constexpr const char* note =
    "Note: Update S1-S5 and Freq1-Freq5 from a prior year is designed for importing user defined fee "
    "schedules S1-S5 and Freq1-Freq5 fees from a previous year's RBRVS Velumo software to this year's S1-S5 "
    "and Freq1-Freq5 fields.  Please see the help file for more information.";

constexpr const char* notImported = "Prior year data NOT imported.";
constexpr int textWidth = 6400;

} // namespace

WinSeek::WinSeek(const Desktop& desktop, std::vector<Drive> drives)
    : Window(desktop, "WinSeek", "RBRVS Find Import File"),
      import_(button(element("btn", 2), "Import", [this] { SelectPriorDatabase(); })),
      continue_(button(element("btn", 0), "Continue", [this] { copyChosenSession(); })),
      searchButton_(button("cmdSearch", "&Begin Search", [this] { pressSearch(); })),
      exitButton_(button("cmdExit", "&Cancel",
                         [this] {
                             if (search_ == Search::Running)
                                 searchNextDrive();
                             else
                                 close();
                         })),
      drivesLeft_(std::move(drives))
{
    arrange();
    continue_->setEnabled(false);
    searchButton_->setFocus();

    on(sessionList_, &QListWidget::itemSelectionChanged,
       [this] { continue_->setEnabled(!sessionList_->selectedItems().isEmpty()); });
    on(foundFiles_, &QListWidget::itemSelectionChanged, [this] { searchButton_->setEnabled(true); });
    on(&pace_, &QTimer::timeout, [this] { searchNextFolder(); });
}

void WinSeek::arrange()
{
    auto* cancel = button(element("btn", 1), "Cancel", [this] { close(); });
    instructions_ = frame("Frame1", "Instructions:",
                          column({paragraph(instructions(), textWidth, "Label1"), row({gap, import_, gap})}));
    sessionFrame_ = frame(
        "Frame2", {},
        column({paragraph(
                    "Choose the Session you wish to import from the prior year.  Then click continue below.",
                    textWidth, "Label5"),
                sessionList_, row({gap, continue_, cancel, gap})}));
    progressPanel_ = panel("progressPanel", row({label("Importing", "Label4"), {bar_, 1}}));
    results_ =
        panel("Picture2", column({status_, label("Results of PARMS.MDB search:", "Label3"), foundFiles_}));
    status_->setForegroundRole(QPalette::Highlight);
    for (QListWidget* list : {sessionList_, foundFiles_})
        list->setFixedHeight(pixels(1500));

    setFixedLayout(column({results_, instructions_, sessionFrame_, progressPanel_}));
    results_->hide();
    sessionFrame_->hide();
    progressPanel_->hide();

    // Few users have what the search looks for. Its buttons wait out of sight, in reach of the keyboard.
    searchButtons_ = panel("searchButtons", row({gap, searchButton_, exitButton_}));
    searchButtons_->setParent(this);
    searchButtons_->move(0, pixels(10000));
    tabThrough({searchButton_, exitButton_, foundFiles_, import_, sessionList_, continue_, cancel});
}

void WinSeek::reject()
{
    if (search_ != Search::Running)
        Window::reject();
}

void WinSeek::SelectPriorDatabase()
{
    if (!prompts_.confirm({note, Icon::None, "Import S1-S5 and Freq1-Freq5"}))
        return;
    const auto path = askForPriorDatabase();
    if (!path) {
        prompts_.tell(notImported);
        prompts_.tell("Cancel was selected.");
        return;
    }
    try {
        const BusyCursor busy;
        sessions_ = priorSessions(*path);
    } catch (const Error& error) {
        prompts_.tell(notImported);
        prompts_.tell(error.message());
        return;
    }

    priorPath_ = *path;
    sessionList_->clear();
    for (const PriorSession& session : sessions_)
        sessionList_->addItem(session.name);
    if (sessions_.empty())
        return;
    import_->setEnabled(false);
    instructions_->hide();
    sessionFrame_->show();
    sessionList_->setFocus();
}

std::optional<QString> WinSeek::askForPriorDatabase()
{
    const FileChoice choice{"Open", startingFolder(), "rbrvs.mdb", {"rbrvs.mdb (rbrvs.mdb)"}};
    while (const auto chosen = prompts_.chooseFileToOpen(choice)) {
        if (!isSameFile(chosen->path, state_.folder().store()))
            return chosen->path;
        prompts_.tell("You have not selected a previous year's rbrvs.mdb");
    }
    return std::nullopt;
}

QString WinSeek::startingFolder() const
{
    if (const QListWidgetItem* found = foundFiles_->selectedItems().value(0))
        return QFileInfo(found->text()).path();
    const ProgramFolder lastYear(lastYearsFolder());
    return QFile::exists(lastYear.store()) ? lastYear.path() : state_.folder().path();
}

void WinSeek::copyChosenSession()
{
    const PriorSession session = sessions_.at(sessionList_->row(sessionList_->selectedItems().value(0)));
    const auto copy = [&] {
        const auto hideProgress = qScopeGuard([this] { progressPanel_->hide(); });
        progressPanel_->show();
        BarProgress progress(*bar_);
        const std::vector<Row> rows = priorValues(priorPath_, session.table);
        carryOver(state_.dbMain(), state_.session().strSessionTable, rows, progress);
        return !rows.empty();
    };
    try {
        if (!inStep("Unknown (1)", copy)) {
            prompts_.tell("The file you selected does not have any items in User Schedules S1 - S5 OR User "
                          "Defined Frequenices Freq1 - Freq5.\r\n\r\nImport is canceled.");
            return;
        }
        state_.RefreshGrid();
        prompts_.tell("Prior RBRVS Data Imported Successfully");
    } catch (const StepError& error) {
        prompts_.tell(error.step());
        prompts_.tell(error.message());
    }
    close();
}

void WinSeek::pressSearch()
{
    switch (search_) {
    case Search::Idle:
        return beginSearch();
    case Search::Running:
        return endSearch();
    case Search::Done:
        return SelectPriorDatabase();
    }
}

void WinSeek::beginSearch()
{
    search_ = Search::Running;
    busy_.emplace();
    instructions_->hide();
    results_->show();
    sessionFrame_->setTitle("Status:");
    sessionFrame_->setEnabled(false);
    sessionFrame_->show();
    layout()->addWidget(searchButtons_);
    searchButton_->setText("&Stop Search");
    exitButton_->setText("Skip this drive");
    pace_.start();
    searchNextDrive();
}

void WinSeek::searchNextDrive()
{
    if (drivesLeft_.empty())
        return endSearch();
    const Drive drive = drivesLeft_.front();
    drivesLeft_.erase(drivesLeft_.begin());
    walk_.emplace(drive);
    status_->setText(walk_->isDone() ? " *** Problem reading drive " + drive.name + " ***"
                                     : " *** Searching Drive " + drive.name.toUpper() + " ***");
}

void WinSeek::searchNextFolder()
{
    if (walk_ && !walk_->isDone())
        foundFiles_->addItems(walk_->step());
    else
        searchNextDrive();
}

void WinSeek::endSearch()
{
    search_ = Search::Done;
    pace_.stop();
    busy_.reset();
    status_->setText(" *** Search Complete ***");
    sessionFrame_->setTitle("Instructions:");
    sessionFrame_->setEnabled(true);
    searchButton_->setText("&Continue");
    searchButton_->setEnabled(!foundFiles_->selectedItems().isEmpty());
    exitButton_->setText("E&xit");
}

} // namespace velumo
