#include "sessions/tag_list_window.h"

#include "platform/settings.h"
#include "ui/busy.h"

#include <QFileInfo>
#include <QTabWidget>

namespace velumo {
namespace {

constexpr const char* noLists =
    "There are no current lists available. Click the Load Prior Year button or select "
    "the Create List Tab to continue.";
constexpr const char* unknownList = "Invalid list entered";

void offer(QComboBox* chooser, const TagLists& lists)
{
    chooser->clear();
    for (const auto& list : lists)
        chooser->addItem(list.first);
    chooser->setCurrentIndex(-1);
}

} // namespace

frmListSave::frmListSave(const Desktop& desktop) : Window(desktop, "frmListSave", "Save / Load Tagged List")
{
    for (QComboBox* chooser : {toApply_, toDelete_}) {
        chooser->setEditable(true);
        chooser->setInsertPolicy(QComboBox::NoInsert);
        // Completing "KNEE" to "KNEES" would apply or delete a list that was not asked for.
        chooser->setCompleter(nullptr);
        chooser->setMinimumWidth(pixels(4500));
    }
    // The name is kept in capitals, in which a character may become two.
    limitLength(*newName_, longestTagListName, {.stored = tagListName});
    setFixedLayout(column({makeTabs(), row({gap, button("btn(6)", "&Cancel", [this] { reject(); })})}));
    tabInLayoutOrder(this);

    // A damaged file must not bar the way to a prior year's.
    if (attempt([this] { showLists(); }) && toApply_->count() == 0)
        prompts_.tell(noLists);
}

QWidget* frmListSave::makeTabs()
{
    QPushButton* loadPrior = button("btn(5)", "Load a Prior\nYear List", [this] { LoadPriorYearList(); });
    QPushButton* save =
        button("btn(7)", "Save List", [this] { reportingFailure("save", [this] { Save_List(); }); });
    connect(newName_, &QLineEdit::returnPressed, save, &QPushButton::click);

    auto* tabs = named<QTabWidget>("SSTab1");
    tabs->addTab(
        page(column({row({loadCurrent_, loadPrior}), label("Select the list to be loaded:", "Label3"),
                     toApply_, gap, row({gap, apply_})})),
        "Load List");
    tabs->addTab(
        page(column({label("Enter the name for the new list:", "Label2"), newName_, gap, row({gap, save})})),
        "Create List");
    tabs->addTab(page(column({label("Select the list to be deleted:", "Label1"), toDelete_, gap,
                              row({gap, delete_})})),
                 "Delete List");
    return tabs;
}

void frmListSave::reportingFailure(const QString& action, const std::function<void()>& work)
{
    try {
        const BusyCursor busy;
        work();
    } catch (const Error& error) {
        prompts_.tell(QString("An error occurred in %1 attempt.  Please contact support at %2\n\n%3")
                          .arg(action, settings::supportAddress.shown(), error.message()));
    }
}

/// Only the current file's lists can be deleted, whichever are offered for applying.
void frmListSave::showLists()
{
    const TagLists shown = readTagLists(shownFile_);
    const TagLists current = shownFile_ == currentFile_ ? shown : readTagLists(currentFile_);
    offer(toApply_, shown);
    offer(toDelete_, current);

    const bool noFileYet = !QFileInfo::exists(currentFile_);
    toApply_->setEnabled(!shown.empty());
    loadCurrent_->setEnabled(!current.empty());
    apply_->setEnabled(noFileYet || !shown.empty());
    toDelete_->setEnabled(noFileYet || !current.empty());
    delete_->setEnabled(toDelete_->isEnabled());
}

void frmListSave::showCurrentLists()
{
    shownFile_ = currentFile_;
    showLists();
}

void frmListSave::loadCurrentLists()
{
    showCurrentLists();
    prompts_.tell(toApply_->count() == 0 ? noLists : "List(s) loaded");
}

void frmListSave::LoadPriorYearList()
{
    toApply_->setCurrentIndex(-1);
    const auto chosen = prompts_.chooseFileToOpen({.title = "Select the file to import the list from.",
                                                   .folder = state_.folder().path(),
                                                   .filters = {"Access (taglist.mdb)"}});
    if (!chosen) {
        prompts_.tell("No list Imported");
        return prompts_.tell("No file was selected.");
    }
    if (QFileInfo(chosen->path).fileName().compare(tagListFileName, Qt::CaseInsensitive) != 0)
        return prompts_.tell("You can only import from an RBRVS Velumo main database.");
    if (isSameFile(chosen->path, currentFile_)) {
        prompts_.tell("You cannot import the current year tablist");
        return showCurrentLists();
    }

    try {
        readTagLists(chosen->path);
        if (!QFileInfo::exists(currentFile_))
            writeTagLists(currentFile_, {});
    } catch (const Error&) {
        prompts_.tell("Error Opening " + chosen->path);
        throw;
    }
    shownFile_ = chosen->path;
    showLists();
    prompts_.tell("List(s) loaded");
}

void frmListSave::applyList()
{
    const QString name = tagListName(toApply_->currentText());
    if (name.isEmpty())
        return refuse("Enter the name of the list to retrieve. ", toApply_);
    const BusyCursor busy;
    const TagLists lists = readTagLists(shownFile_);
    if (!lists.contains(name))
        return refuse(unknownList, toApply_);
    replaceTags(state_.dbMain(), state_.session().strSessionTable, lists.at(name));
    state_.RefreshGrid();
    prompts_.tell("Tagged list load complete.");
}

void frmListSave::Save_List()
{
    const QString name = tagListName(newName_->text());
    if (name.isEmpty())
        return refuse("Enter a name for the list being saved.", newName_);
    const QStringList codes = taggedCodes(state_.dbMain(), state_.session().strSessionTable);
    if (codes.isEmpty())
        return refuse("There were no codes tagged", newName_);
    TagLists lists = readTagLists(currentFile_);
    if (!lists.emplace(name, codes).second)
        return refuse("This taglist already exists.  Provide a unique name for this taglist.", newName_);
    writeTagLists(currentFile_, lists);
    showCurrentLists();
    prompts_.tell("Tag list save complete.");
}

void frmListSave::Delete_List()
{
    const QString name = tagListName(toDelete_->currentText());
    if (name.isEmpty())
        return refuse("Enter a list to delete. ", toDelete_);
    TagLists lists = readTagLists(currentFile_);
    if (lists.erase(name) == 0)
        return refuse(unknownList, toDelete_);
    writeTagLists(currentFile_, lists);
    showLists();
    prompts_.tell("List deleted.");
}

} // namespace velumo
