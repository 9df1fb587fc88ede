/*
 * Creates a session in two steps within one window: first its source, then its name. Both steps
 * are built at the start, and goOn uses the visibility of the second to decide whether the
 * Continue button moves on or calls create. create takes the choices straight from the widgets,
 * emits sessionListChanged and closes the window.
 */
#include "sessions/new_session_window.h"

#include "app/product.h"
#include "sessions/session_list.h"
#include "ui/busy.h"

namespace velumo {
namespace {

constexpr int textWidth = 6600;
/// Both steps are as high as this, so that the buttons stay under the pointer.
constexpr int stepHeight = 2700;

} // namespace

frmNewSession::frmNewSession(const Desktop& desktop)
    : Window(desktop, "frmNewSession", strTitle + " Create New RBRVS Session")
{
    closeQuickView();
    QLabel* hint =
        paragraph("A session is defined as all of the settings (conversion factor, tagged codes, user "
                  "defined fees for schedules S1 through S5, etc.) associated with a physician or a "
                  "clinic.\n\n",
                  textWidth, "lbl(1)");
    QPushButton* next = button("cmd(1)", "Continue", [this] { goOn(); });
    QPushButton* cancel = button("cmd(0)", "Cancel", [this] { reject(); });
    // Enter presses Continue in both steps.
    next->setDefault(true);
    sourceStep_->setMinimumHeight(pixels(stepHeight));
    nameStep_->setMinimumHeight(pixels(stepHeight));
    // This is also the starting state for goOn, which takes a hidden name step to mean that the
    // source is still being chosen.
    nameStep_->hide();
    setFixedLayout(
        column({sourceStep_, nameStep_, frame("Frame2", "Hint:", column({hint})), row({gap, next, cancel})}));
    tabInLayoutOrder(this);
    next->setFocus();
}

QGroupBox* frmNewSession::makeSourceStep()
{
    // This button needs no member: create asks only whether copyExisting_ is checked, and
    // otherwise uses the default.
    auto* fromDefault = named<QRadioButton>("Option1(1)", "Create from Default");
    fromDefault->setChecked(true);
    QLabel* explanation = paragraph(
        "You may select \"Create from Default\" which will build a new session using the same default "
        "settings "
        "used in the initial start up session created when RBRVS Velumo was installed on your system.\n\n"
        "\"Copy Existing Session\" will create a new session identical to an existing session.",
        textWidth, "lbl(0)");
    // Filling the empty list selects its first entry, so a copy has a source even if the user does
    // not touch the list.
    sources_->addItems(sessionNames(state_.dbMain()));
    QWidget* choice = panel({}, column({label("Select From Existing Sessions:", "Label1"), sources_}));
    // The default option is already checked, so toggled has not yet fired for copyExisting_ and
    // the list must be hidden by hand.
    choice->hide();
    on(copyExisting_, &QRadioButton::toggled, [explanation, choice](bool copying) {
        explanation->setVisible(!copying);
        choice->setVisible(copying);
    });
    return frame("Frame1", "New Session Options ",
                 column({row({fromDefault, copyExisting_, gap}), explanation, choice, gap}));
}

QGroupBox* frmNewSession::makeNameStep()
{
    // The limit comes from the shared constant, not from a number of this window.
    limitLength(*name_, longestSessionName);
    QLabel* hint =
        paragraph("Enter a name for your new session.  A typical session name is disciptive such as a "
                  "doctor or clinic name, or some other short, informational text.\n\nThe session name "
                  "may be 1 to 50 characters in length and must be different from existing session "
                  "names.",
                  textWidth, "lbl(2)");
    return frame("Frame3", "Select New Session Name:",
                 column({row({label("New Session Name:", "Label2"), name_}), hint, gap}));
}

void frmNewSession::goOn()
{
    // isHidden tells whether the step itself was hidden, independent of whether the window is on
    // screen.
    if (!nameStep_->isHidden())
        return create();
    sourceStep_->hide();
    nameStep_->show();
    name_->setFocus();
}

void frmNewSession::create()
{
    const BusyCursor busy;
    // The focus returns to the name first, so it is already there if createSession ends in an
    // error.
    name_->setFocus();
    // A new session is a copy in either case, of the chosen session or of the default one. The
    // name is passed on as typed, without a check here.
    createSession(state_.dbMain(),
                  {.name = name_->text(),
                   .copyOf = copyExisting_->isChecked() ? sources_->currentText() : defaultSession});
    // Listeners are told before the message appears, since the message says that the session can
    // already be selected.
    Q_EMIT state_.sessionListChanged();
    prompts_.tell(
        "The new session has been created and is available in the drop down session box on the main "
        "browser.");
    accept();
}

} // namespace velumo
