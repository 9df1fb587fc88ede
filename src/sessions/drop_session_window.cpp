/*
 * Deletes or renames sessions on two tabs, each with its own list of the sessions other than the
 * current one. The delete tab leads from a warning through offerChoice to the list, and drop then
 * asks once more before it removes anything. Both drop and rename finish in the same order: change
 * the database, emit sessionListChanged, close the window. The lists are filled once, while the
 * window is being constructed.
 */
#include "sessions/drop_session_window.h"

#include "sessions/session_list.h"
#include "ui/busy.h"

#include <QTabWidget>

namespace velumo {
namespace {

constexpr int textWidth = 5400;
// Limits what can be typed as the new name on the rename tab.
constexpr int longestNewName = 45;

} // namespace

frmDropSession::frmDropSession(const Desktop& desktop)
    : Window(desktop, "frmDropSession", "Drop / Rename Session")
{
    auto* tabs = named<QTabWidget>("SSTab1");
    tabs->addTab(makeDeletePage(), "Delete Session");
    tabs->addTab(makeRenamePage(), "Rename Session");
    setFixedLayout(column({tabs, row({gap, button("Command1(0)", "Cancel", [this] { reject(); })})}));
    tabInLayoutOrder(this);
}

QComboBox* frmDropSession::idleSessions(const QString& name) const
{
    // The current session is taken out by name, so the list can be empty when no other session
    // exists.
    QStringList sessions = sessionNames(state_.dbMain());
    sessions.removeAll(state_.session().strCurSession);
    auto* list = named<QComboBox>(name);
    list->addItems(sessions);
    // A filled combo box would show its first entry. With -1 nothing is chosen in advance, and
    // drop and rename can tell by a negative index that the user has not picked a session.
    list->setCurrentIndex(-1);
    return list;
}

/// A warning comes first, and then the choice.
QWidget* frmDropSession::makeDeletePage()
{
    choice_ = frame(
        "Frame1(1)", "Select the session to delete:",
        column({paragraph("Select the session to be deleted  from the list box below.  Click CANCEL if this "
                          "is not what you want to do.",
                          textWidth - 600, "Label2"),
                toDelete_, gap, row({gap, button("Command1(2)", "Delete", [this] { drop(); })})}));
    // Both steps sit on the same page; offerChoice hides the one and shows the other.
    choice_->hide();

    warning_ = panel(
        "Frame1(0)",
        column({paragraph(
                    "This option will permenantly erase a session.  Please be absolutely sure that this is "
                    "what you want to do before continuing.  Once a session is deleted it can not be "
                    "recovered.",
                    textWidth, "Label1(0)"),
                paragraph("Also note that you can NOT delete the currently active session.", textWidth,
                          "Label1(1)"),
                gap, row({gap, button("Command1(1)", "Next", [this] { offerChoice(); })})}));
    return page(column({warning_, choice_}));
}

QWidget* frmDropSession::makeRenamePage()
{
    limitLength(*newName_, longestNewName);
    // Enter in the name box does the same as the Apply button.
    on(newName_, &QLineEdit::returnPressed, [this] { rename(); });
    return page(column(
        {panel("Frame1(2)", column({label("Select session to change:", "Label4"), toRename_,
                                    label("Enter the new name of the session:", "Label3"), newName_, gap,
                                    row({gap, button("Command1(4)", "Apply", [this] { rename(); })})}))}));
}

void frmDropSession::offerChoice()
{
    warning_->hide();
    choice_->show();
    toDelete_->setFocus();
    // With the current session as the only one, the list has no entries; the user is told so and
    // the window closes.
    if (toDelete_->count() == 0) {
        prompts_.tell("You must have at least one available session at all times.  If you want to delete the "
                      "available session you must first create a new working session.");
        reject();
    }
}

void frmDropSession::drop()
{
    if (toDelete_->currentIndex() < 0)
        return refuse("Select a session to delete", toDelete_);
    // This check runs before the question, so the user is not asked to confirm a session that
    // fails it.
    requireIdleSession(state_.dbMain(), toDelete_->currentText());
    // Declining closes the whole window instead of going back to the list.
    if (!prompts_.confirm(
            "This is your last chance to cancel this procedure.  Clicking on OK will permenantly "
            "remove the selected session."))
        return reject();
    const BusyCursor busy;
    dropSession(state_.dbMain(), toDelete_->currentText());
    // Emitted after the removal, so that listeners reading the sessions again no longer find this
    // one.
    Q_EMIT state_.sessionListChanged();
    accept();
}

void frmDropSession::rename()
{
    if (toRename_->currentIndex() < 0)
        return refuse("Select a session to rename", toRename_);
    // Trimming serves this test alone: a name of blanks is refused, but any other is passed on
    // just as typed.
    if (newName_->text().trimmed().isEmpty())
        return refuse("Enter a new name for the session", newName_);
    renameSession(state_.dbMain(), toRename_->currentText(), newName_->text());
    Q_EMIT state_.sessionListChanged();
    accept();
}

} // namespace velumo
