/*
 * Builds the window that edits a session's main-grid columns and captions along with the export
 * folder. The make methods create the boxes and register the captions in captions_, which
 * loadSession then fills from the session and apply reads back. Ticks and captions stay in the
 * window until apply writes them and refreshes the grid, whereas storeFolder and restoreDefaults
 * write the export folder at once. A caption must therefore be registered before the first
 * loadSession, or it would start out empty.
 */
#include "sessions/display_settings_window.h"

#include "app/captions.h"
#include "app/product.h"
#include "sessions/colour_options.h"
#include "sessions/folder_picker.h"
#include "sessions/messages.h"
#include "ui/busy.h"

namespace velumo {
namespace {

constexpr int longestCaption = 25;
/// The export folder that stands for the program folder.
constexpr const char* defaultFolder = "(Default)";

constexpr const char* emptySchedule = "User defined fee schedule names must be at least 1 character long.";
constexpr const char* emptyFrequency = "User defined frequency names must be at least 1 character long.";
constexpr const char* emptyField = "User defined field name must be at least 1 character long.";

/// A single blank is enough.
bool lacksText(const QLineEdit* box)
{
    // This compares strings rather than testing the length: "" sorts before " " and counts as
    // lacking, while " " itself and "A" do not.
    return box->text() < " ";
}

} // namespace

frmGridSet::frmGridSet(const Desktop& desktop)
    : Window(desktop, "frmGridSet", strTitle + " RBRVS Velumo Main Screen Display Settings")
{
    closeQuickView();
    QPushButton* store = button("Command1(1)", "Apply", [this] { apply(); });
    QPushButton* cancel = button("Command1(0)", "Cancel", [this] { reject(); });
    // A click on it must not leave a box, whose check would stand in its way.
    cancel->setFocusPolicy(Qt::TabFocus);
    // The frame comes with a layout of its own, to which the button that resets the ticks is
    // added.
    QGroupBox* totals = columns_.totalsFrame();
    totals->layout()->addWidget(button("Command1(2)", "Restore Defaults", [this] { restoreDefaults(); }));

    // Three rows, so that the window fits a small screen; the session's name keeps most of the first row.
    setFixedLayout(column(
        {row({{frame("Frame5", "Main Screen Settings for Session:", row({session_, gap, store, cancel})), 1},
              makeUserField()}),
         row({columns_.descriptionFrame(), columns_.rvuFrame(),
              column({columns_.feeFrame(), makeExportPath()})}),
         row({{makeSchedules(), 1}, {makeFrequencies(), 1}, totals, colourOptions(desktop)})}));
    tabInLayoutOrder(this);

    // The make methods have run by now, so captions_ is complete. A later switch of session runs
    // the same load and replaces ticks and captions that were not applied.
    loadSession();
    on(&state_, &AppState::sessionSwitched, [this] { loadSession(); });
}

QGroupBox* frmGridSet::makeSchedules()
{
    QVBoxLayout* list = column({label("User Defined Schedule Headings")});
    for (int i = 0; i < userColumnCount; ++i) {
        // The index counts from 0 and the names from 1: i = 0 pairs the column firstSchedule with
        // the box SText 0, the label S1 and the setting S1NAME.
        const int field = main_field::firstSchedule + i;
        const QString number = QString::number(i + 1);
        QLineEdit* box =
            addCaption({named<QLineEdit>(element("SText", i)), field, 'S' + number + "NAME", emptySchedule});
        box->setToolTip("Rename Schedule " + number);
        list->addLayout(
            row({columns_.box(field, {}, "Custom Schedule " + number), label('S' + number), box}));
    }
    return frame("Frame6", "User Defined Fee Schedules 1-5", list);
}

QGroupBox* frmGridSet::makeFrequencies()
{
    QVBoxLayout* list = column({label("User Defined Frequency Headings")});
    for (int i = 0; i < userColumnCount; ++i) {
        // Numbered like the schedules: i = 4 gives the column firstFrequency + 4 and the setting
        // F5NAME.
        const int field = main_field::firstFrequency + i;
        const QString number = QString::number(i + 1);
        QLineEdit* box =
            addCaption({named<QLineEdit>(element("FText", i)), field, 'F' + number + "NAME", emptyFrequency});
        list->addLayout(row({columns_.box(field, "  F" + number, "Custom Frequency " + number), box}));
    }
    return frame("Frame11", "User Defined Frequencies Freq1 - Freq5", list);
}

QGroupBox* frmGridSet::makeUserField()
{
    QLineEdit* box = addCaption({named<QLineEdit>("OText(9)"), main_field::userField, "OPTName", emptyField});
    return frame(
        "Frame14", "User Defined Optional Field",
        row({columns_.box(main_field::userField, "OPT", "OPT is an optional 10 character code identifier."),
             box}));
}

QGroupBox* frmGridSet::makeExportPath()
{
    // An empty parameter is shown as the default folder, and the box is ticked just when some
    // other folder is stored.
    const QString stored = state_.parameter("exportpath").text();
    folder_->setText(stored.isEmpty() ? defaultFolder : stored);
    folderStored_->setChecked(folder_->text() != defaultFolder);
    guardAgainstEmpty(folder_, emptyField);
    // textEdited reports typing but not setText, so storeFolder can rewrite the path without
    // losing the tick it is about to set.
    on(folder_, &QLineEdit::textEdited, [this] { folderStored_->setChecked(false); });
    // clicked, unlike toggled, is not emitted by setChecked, so the ticks set in code do not store
    // the folder again. Unticking stores nothing and merely leads back to the path for editing.
    on(folderStored_, &QCheckBox::clicked, [this](bool ticked) {
        if (ticked)
            return storeFolder();
        folder_->setFocus();
        folder_->selectAll();
    });
    return frame("Frame15", "Export Path",
                 column({folder_, row({folderStored_, gap,
                                       button("Command2", "Select Path", [this] { selectFolder(); })})}));
}

QLineEdit* frmGridSet::addCaption(const Caption& caption)
{
    // loadSession and apply both walk this list, so a caption registered here is loaded, checked
    // and saved without further code.
    captions_.push_back(caption);
    limitLength(*caption.box, longestCaption);
    guardAgainstEmpty(caption.box, caption.refusal);
    return caption.box;
}

void frmGridSet::guardAgainstEmpty(QLineEdit* box, const char* refusal)
{
    // Nothing is refused while the window is hidden, nor while the box is still the window's focus
    // widget, as it is when the user merely switches to another window.
    onFocusLeft(box, [this, box, refusal] {
        if (!isVisible() || focusWidget() == box || !lacksText(box))
            return;
        // Otherwise a second empty box would now be left in its turn, and so on without end.
        if (QWidget* entered = focusWidget())
            entered->clearFocus();
        attempt([&] { refuse(refusal, box); });
    });
}

void frmGridSet::loadSession()
{
    session_->setText(state_.session().strCurSession);
    columns_.setFlags(state_.sessionSetting("COLVS").text());
    const QStringList shown = mainCaptions(state_);
    // The captions are looked up by the column's number, not by their position in captions_.
    for (const Caption& caption : captions_)
        caption.box->setText(shown[caption.field]);
}

void frmGridSet::restoreDefaults()
{
    // The folder is reset in the store right away, but the default session's flags are only shown;
    // they reach the current session through apply. The captions are left as they are.
    state_.setParameters({{"exportpath", defaultFolder}});
    folder_->setText(defaultFolder);
    folderStored_->setChecked(false);
    columns_.setFlags(sessionRow(state_.dbMain(), defaultSession)["COLVS"].text());
    prompts_.tell(defaultsShown);
}

void frmGridSet::apply()
{
    // GDEC has no box in this window; its present value is written back as 1 or 0.
    Assignments settings{{"COLVS", columns_.flags()},
                         {"GDEC", state_.sessionSetting("GDEC").isTrue() ? 1 : 0}};
    // Each caption is checked before anything is stored, so one refusal leaves the whole session
    // unchanged.
    for (const Caption& caption : captions_) {
        if (lacksText(caption.box))
            return refuse(caption.refusal, caption.box);
        settings.emplace_back(caption.setting, caption.box->text());
    }
    const BusyCursor busy;
    state_.setSessionSettings(settings);
    // The grid is refreshed after the settings are stored, so that it can pick up the new ones.
    state_.RefreshGrid();
    accept();
}

void frmGridSet::selectFolder()
{
    frmDialog picker(desktop_, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    folder_->setText(picker.folder());
    storeFolder();
}

/// The tick says that the folder shown is the stored one.
void frmGridSet::storeFolder()
{
    // The tick is taken away first and comes back at the end, so a refused path leaves the box
    // unticked.
    folderStored_->setChecked(false);
    QString path = folder_->text();
    if (path.trimmed().isEmpty() || path == defaultFolder)
        return refuse("A valid path must be entered", folder_);
    // The stored path ends in exactly the slash that was there or one added here: "/data/out"
    // becomes "/data/out/", and "/data/out/" stays.
    if (!path.endsWith('/'))
        path += '/';
    state_.setParameters({{"exportpath", path}});
    folder_->setText(path);
    folderStored_->setChecked(true);
}

} // namespace velumo
