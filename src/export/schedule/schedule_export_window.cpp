#include "export/schedule/schedule_export_window.h"

#include "export/schedule/schedule_export.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QRadioButton>

namespace velumo {
namespace {

QStringList reportEllegence(const ExportFailure& failure)
{
    const bool writing = failure.stage == ExportStage::Writing;
    return {(writing ? "Error writing excel File" : stepText(failure)) + "- " + failure.reason};
}

QStringList reportWlt(const ExportFailure& failure)
{
    if (failure.stage == ExportStage::Choosing)
        return {numberedFailureText(failure)};
    const bool inTheWay = failure.stage == ExportStage::Creating && QFileInfo::exists(failure.path);
    return {(inTheWay ? "Cannot remove file " + failure.path + " to create new file." : stepText(failure)) +
            " -> " + failure.reason};
}

} // namespace

ScheduleExport frmExportELIG()
{
    return {"frmExportELIG",
            "Ellegence Export Wizard",
            {.title = "Ellegence Export",
             .prefix = "elleg",
             .filters = {"Excel 4.0 (*.xls)"},
             .startsInExportFolder = true,
             .kinds = {FileKind::Excel},
             .reservedName = "elleg.xls",
             .showsProgress = true,
             .report = reportEllegence},
            exportEllegence};
}

ScheduleExport frmExportWLT()
{
    return {"frmExportWLT",
            "WLT Export Wizard",
            {.title = "Select the path to export to.",
             .prefix = "WLT",
             .ending = ".txt",
             .filters = {"Text (*.txt)"},
             .startsInExportFolder = true,
             .cancelCloses = true,
             .kinds = {FileKind::Text},
             .takesAnyName = true,
             .countsWhenChosen = true,
             .showsProgress = true,
             .report = reportWlt},
            exportWlt};
}

ScheduleExportWindow::ScheduleExportWindow(const Desktop& desktop, ScheduleExport system)
    : Window(desktop, system.window, system.caption),
      system_(std::move(system)),
      schedules_(new QButtonGroup(this))
{
    QVBoxLayout* content = column({label("Choose User Defined Schedule", "Label1")});
    for (int i = 0; i < userColumnCount; ++i) {
        auto* option = named<QRadioButton>(element("Option1", i));
        option->setChecked(i == 0);
        option->setMinimumWidth(pixels(3900));
        schedules_->addButton(option, i);
        content->addWidget(option);
    }
    content->addLayout(row({button("Command1(0)", "Cancel", [this] { reject(); }), gap,
                            button("Command1(1)", "Next >>", [this] { Create_Table(); })}));
    setFixedLayout(content);
    tabInLayoutOrder(this);
    showCaptions();
}

void ScheduleExportWindow::showCaptions()
{
    try {
        const Record session = sessionRow(state_.dbMain(), state_.session().strCurSession);
        for (int i = 0; i < userColumnCount; ++i)
            schedules_->button(i)->setText(withoutShortcut(session[QString("S%1NAME").arg(i + 1)].text()));
    } catch (const Error&) {
        prompts_.tell("Error retrieving session information");
    }
}

void ScheduleExportWindow::Create_Table()
{
    runExport(desktop_, *this, system_.rules,
              [this](ExportJob& job) { system_.write(state_, schedules_->checkedId(), job); });
}

} // namespace velumo
