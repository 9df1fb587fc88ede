#include "schedules/column_page.h"

#include <QGridLayout>
#include <QRadioButton>

namespace velumo {
namespace {

/// The first four are in the order of `Action`; the other two only point to the File menu.
constexpr std::array optionCaptions{"Copy", "Clear (Zero Out)", "Calculate", "Swap", "Import", "Export"};
constexpr int copyOption = static_cast<int>(Action::Copy);
constexpr int swapOption = static_cast<int>(Action::Swap);

constexpr int fieldsWidth = 6600;

} // namespace

ColumnPage::ColumnPage(const Desktop& desktop, Design design)
    : state_(desktop.state),
      source_(named<ChoiceList>(design.sourceList)),
      destination_(named<ChoiceList>(design.destinationList)),
      options_(new QButtonGroup(this)),
      prompts_(desktop.prompts),
      design_(std::move(design)),
      taggedOnly_(named<QCheckBox>(design_.taggedOnly, taggedOnlyCaption)),
      warning_(paragraph("Please select the schedule to be cleared.  Note that there is no \"undo\" to this "
                         "operation.  Current information for this schedule will be cleared!",
                         fieldsWidth, design_.warning))
{
    connectGuarded(prompts_, options_, &QButtonGroup::idToggled, this, [this](int option, bool isSet) {
        if (isSet)
            optionChosen(option);
    });
}

void ColumnPage::arrange(const Pieces& pieces)
{
    sourcePanel_ = keepingRoom(panel({}, column({pieces.sourceCaption, source_})));
    factorPanel_ = keepingRoom(panel({}, pieces.factors));
    // Clear has no source, and shows its warning in that place.
    auto* sourceOrWarning = new QGridLayout;
    sourceOrWarning->addWidget(sourcePanel_, 0, 0);
    sourceOrWarning->addWidget(keepingRoom(warning_), 0, 0);

    QGroupBox* actions = actionFrame();
    QGroupBox* fields =
        frame({}, fieldsCaption,
              column({sourceOrWarning, pieces.destinationCaption, destination_, factorPanel_, gap}));
    QLabel* note =
        paragraph("If \"Use Tagged Codes Only\" is selected, the   action (i.e. copy) will apply to "
                  "only tagged codes.  All other codes will remain unaffected.",
                  fieldsWidth);
    QGroupBox* tagged = frame({}, "Tagged Codes", column({taggedOnly_, note}));

    auto* page = new QGridLayout(this);
    page->addWidget(actions, 0, 0);
    page->addWidget(fields, 0, 1);
    page->addWidget(tagged, 1, 1);
    page->addLayout(pieces.underActions, 1, 0);
    page->setColumnStretch(1, 1);
}

QGroupBox* ColumnPage::actionFrame()
{
    QVBoxLayout* buttons = column({});
    for (int option = 0; option < std::ssize(optionCaptions); ++option) {
        auto* button = named<QRadioButton>(element("opt", design_.options[option]), optionCaptions[option]);
        options_->addButton(button, option);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    return frame({}, "Action", buttons);
}

void ColumnPage::load()
{
    destination_->offer(destinationCaptions(state_, design_.kind));
    taggedOnly_->setChecked(false);
    restart();
}

void ColumnPage::restart()
{
    if (options_->checkedId() == copyOption)
        showAction(Action::Copy);
    else
        options_->button(copyOption)->setChecked(true);
}

ColumnRun ColumnPage::choices() const
{
    return {.kind = design_.kind,
            .action = static_cast<Action>(options_->checkedId()),
            .source = source_->chosen(),
            .destination = destination_->chosen(),
            .taggedOnly = taggedOnly_->isChecked()};
}

void ColumnPage::optionChosen(int option)
{
    if (option <= swapOption)
        return showAction(static_cast<Action>(option));
    prompts_.tell(
        QString("Importing and Exporting of user defined %1 are available under file on the menu bar.")
            .arg(design_.subject));
    restart();
    options_->button(copyOption)->setFocus();
}

void ColumnPage::showAction(Action action)
{
    sourcePanel_->setVisible(action != Action::Clear);
    warning_->setVisible(action == Action::Clear);
    factorPanel_->setVisible(action == Action::Calculate);
}

SchedulePage::SchedulePage(const Desktop& desktop, QWidget* runButton, QWidget* helpButton)
    : ColumnPage(
          desktop,
          {UserColumns::Schedules, {0, 1, 2, 3, 4, 5}, "Fee Schedules", "Combo1", "Combo2", "lbl(4)", "chk"}),
      destinationCaption_(label({}, "lbl(1)")),
      percentage_(named<PercentageBox>("Text1", desktop.prompts, runButton)),
      conversionFactor_(named<ConversionFactorBox>("Text3", desktop.prompts))
{
    percentage_->exclude(conversionFactor_);
    conversionFactor_->exclude(percentage_);

    // A hidden twin of the "%" lines the two boxes up.
    QWidget* signRoom = keepingRoom(label("%"));
    signRoom->hide();
    QLayout* ownFactor = row({label("User Defined Conversion Factor", "lbl(10)"), gap, label("$", "lbl(11)"),
                              conversionFactor_, signRoom});
    arrange({label("Source:", "lbl(0)"), row({destinationCaption_}),
             column({percentageRow("lbl(2)", percentage_, "lbl(3)"), label("OR", "lbl(9)"), ownFactor}),
             column({gap, helpButton})});
}

void SchedulePage::load()
{
    for (int option = swapOption; option < std::ssize(optionCaptions); ++option)
        options_->button(option)->setEnabled(state_.view() != View::OPPS);
    percentage_->clear();
    conversionFactor_->clear();
    ColumnPage::load();
}

ColumnRun SchedulePage::choices() const
{
    ColumnRun run = ColumnPage::choices();
    run.percentage = percentage_->text();
    run.conversionFactor = conversionFactor_->text();
    return run;
}

void SchedulePage::showAction(Action action)
{
    source_->offer(captionsOf(sourcesFor(state_, UserColumns::Schedules, action)));
    destinationCaption_->setText(action == Action::Clear ? "Schedule To Clear:" : scheduleDestinationCaption);
    ColumnPage::showAction(action);
}

FrequencyPage::FrequencyPage(const Desktop& desktop)
    : ColumnPage(desktop, {UserColumns::Frequencies,
                           {11, 8, 6, 10, 9, 7},
                           "Frequencies",
                           "Combo3",
                           "Combo4",
                           "lbl(7)",
                           "Check1"}),
      destinationCaption_(label("Destination: Freq1 - Freq5", "Label5")),
      clearCaption_(label("Field to Clear", "Label8")),
      percentage_(named<FactorBox>("Text2"))
{
    source_->acceptTyping();
    destination_->acceptTyping();
    arrange({label("Source:  Freq1 - Freq5", "Label4"), row({destinationCaption_, clearCaption_}),
             percentageRow("lbl(5)", percentage_, "lbl(6)"), column({gap})});
}

void FrequencyPage::load()
{
    percentage_->clear();
    source_->offer(captionsOf(userColumns(state_, UserColumns::Frequencies)));
    ColumnPage::load();
    if (state_.view() == View::OPPS) {
        source_->clear();
        destination_->clear();
    }
}

ColumnRun FrequencyPage::choices() const
{
    ColumnRun run = ColumnPage::choices();
    run.percentage = percentage_->text();
    return run;
}

void FrequencyPage::showAction(Action action)
{
    destinationCaption_->setVisible(action != Action::Clear);
    clearCaption_->setVisible(action == Action::Clear);
    ColumnPage::showAction(action);
}

} // namespace velumo
