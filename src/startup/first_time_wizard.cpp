#include "startup/first_time_wizard.h"

#include "app/product.h"
#include "sessions/locality_chooser.h"
#include "ui/busy.h"
#include "ui/emblem.h"

#include <QLineEdit>

namespace velumo {
namespace {

constexpr const char* firstSession = "My Session";

struct Page {
    const char* title;
    const char* text;
    const char* leftButton;
    const char* rightButton;
};

constexpr Page namePage{
    "Welcome to RBRVS initial set up: ",
    "RBRVS Velumo allows you to save your user defined fees, custom fee schedules, display preferences and "
    "other settings in a \"Session.\"\n\nYour initial session name is displayed below.  After installation "
    "you may create and modify additional sessions.\n\nClick 'NEXT' to continue.",
    "Cancel", "Next"};

constexpr Page finalPage{
    "Final Step - Create tables and start RBRVS Velumo: ",
    "\n\nClick 'FINISH' to complete installation and start RBRVS Velumo or click 'BACK' to return to the "
    "previous menu.\n\nAfter installation, select 'Help' from the main menu bar to browse the extensive help "
    "files for tips, suggestions, and definitions.",
    "Back", "Finish"};

class FirstTime : public Window {
public:
    explicit FirstTime(const Desktop& desktop);

private:
    void showPage();
    void goBack();
    void RunLocalityStep();
    void FinishSetup();

    /// The final page is the one that has a locality.
    std::optional<Locality> locality_;
    QLabel* text_ = paragraph({}, 6000, "lbl(0)");
    QLineEdit* name_ = named<QLineEdit>("txtSession", firstSession);
    QWidget* nameRow_ = panel({}, row({label("Initial Session Name:", "lblSession"), name_}));
    QGroupBox* frame_ = frame("Frame1", {}, column({text_, gap, nameRow_}));
    QPushButton* left_ = button("btn(0)", {}, [this] { goBack(); });
    QPushButton* right_ = button("btn(1)", {}, [this] { locality_ ? FinishSetup() : RunLocalityStep(); });
};

FirstTime::FirstTime(const Desktop& desktop) : Window(desktop, "FirstTime", strTitle + " First Time Setup")
{
    name_->setReadOnly(true);
    frame_->setMinimumHeight(pixels(3300));
    right_->setDefault(true);
    setFixedLayout(
        column({row({column({new Emblem(pixels(1400)), gap}), frame_}), row({gap, left_, right_})}));
    showPage();
}

void FirstTime::showPage()
{
    const Page& shown = locality_ ? finalPage : namePage;
    frame_->setTitle(shown.title);
    text_->setText(shown.text);
    nameRow_->setVisible(!locality_);
    left_->setText(shown.leftButton);
    right_->setText(shown.rightButton);
    right_->setFocus();
}

void FirstTime::goBack()
{
    if (!locality_)
        return reject();
    locality_.reset();
    showPage();
}

void FirstTime::RunLocalityStep()
{
    locality_ = chooseLocality(desktop_, ChooserUse::FirstRun, this);
    showPage();
}

void FirstTime::FinishSetup()
{
    const BusyCursor busy;
    SetupTables(state_.dbMain(), name_->text(), locality_.value());
    accept();
}

} // namespace

bool runFirstTime(const Desktop& desktop)
{
    return FirstTime(desktop).exec() == QDialog::Accepted;
}

} // namespace velumo
