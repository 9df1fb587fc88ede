#include "schedules/code_set_manager.h"

#include "app/product.h"
#include "ui/busy.h"

namespace velumo {

frmSchedulesCodeSet::frmSchedulesCodeSet(const Desktop& desktop, const CodeSetManager& manager)
    : Window(desktop, manager.windowName(), strTitle + manager.caption),
      manager_(manager),
      session_(sessionLabel()),
      copy_(named<QRadioButton>("opt(0)", "Copy")),
      calculate_(named<QRadioButton>("opt(1)", "Calculate")),
      source_(named<ChoiceList>("Combo1")),
      destination_(named<ChoiceList>("Combo2")),
      percentage_(named<PercentageBox>("Text1", prompts_)),
      percentagePanel_(keepingRoom(panel({}, percentageRow("lbl(2)", percentage_, "lbl(3)")))),
      taggedOnly_(named<QCheckBox>("chk", taggedOnlyCaption))
{
    closeQuickView();
    arrange();
    percentagePanel_->hide();
    load();

    connect(calculate_, &QRadioButton::toggled, percentagePanel_, &QWidget::setVisible);
    on(&state_, &AppState::sessionSwitched, [this] { load(); });
    on(&state_, &AppState::viewChanged, [this] { load(); });
    on(&state_, &AppState::parametersChanged, [this] { renameSources(); });
}

void frmSchedulesCodeSet::arrange()
{
    constexpr int width = 6600;
    QVBoxLayout* fields =
        column({label(manager_.sourceLabel, "lbl(0)"), source_, label(scheduleDestinationCaption, "lbl(1)"),
                destination_, percentagePanel_});
    if (!manager_.note.isEmpty())
        fields->addWidget(paragraph(manager_.note, width, "Label3"));
    QLabel* taggedNote =
        paragraph("If \"Use Tagged Codes Only\" is selected, only codes that are tagged will be "
                  "updated.  All other codes will remain unaffected.",
                  width, "Label1");
    QPushButton* runButton = button("btn(0)", "Run", [this] { run(); });
    QPushButton* cancelButton = button("btn(1)", "Cancel", [this] { reject(); });

    setFixedLayout(column({frame("Frame5", "Applying to Session", row({session_})),
                           row({frame("Frame3", "Action", column({copy_, calculate_, gap})),
                                {frame("Frame1", fieldsCaption, fields), 1}}),
                           frame("Frame2", "Tagged Codes", column({taggedOnly_, taggedNote})),
                           row({gap, runButton, cancelButton})}));
    tabThrough({copy_, calculate_, source_, destination_, percentage_, taggedOnly_, runButton, cancelButton});
    source_->setFocus();
}

void frmSchedulesCodeSet::load()
{
    session_->setText(state_.session().strCurSession);
    source_->offer(captionsOf(manager_.sources(state_)));
    if (manager_.startsOnFirstSource)
        source_->setCurrentIndex(0);
    destination_->offer(captionsOf(userColumns(state_, UserColumns::Schedules)));
    percentage_->clear();
    taggedOnly_->setChecked(false);
    copy_->setChecked(true);
}

void frmSchedulesCodeSet::renameSources()
{
    const QStringList captions = captionsOf(manager_.sources(state_));
    for (int position = 0; position < captions.size(); ++position)
        source_->setItemText(position, captions[position]);
}

void frmSchedulesCodeSet::run()
{
    const BusyCursor busy;
    carryOut(state_, manager_,
             {.source = source_->chosen(),
              .destination = destination_->chosen(),
              .percentage = calculate_->isChecked() ? std::optional(percentage_->text()) : std::nullopt,
              .taggedOnly = taggedOnly_->isChecked()});
    state_.RefreshGrid();
    prompts_.tell("User defined schedules have been changed");
    accept();
}

} // namespace velumo
