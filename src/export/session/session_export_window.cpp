#include "export/session/session_export_window.h"

#include "export/export_run.h"
#include "export/predefined/predefined_export_window.h"
#include "export/session/session_export.h"

namespace velumo {
namespace {

constexpr int helpContext = 130;

ExportRules sessionRules()
{
    return {.filters = {csvFilter, accessFilter},
            .startsInExportFolder = true,
            .kinds = {FileKind::Text, FileKind::Access, FileKind::Excel},
            .overwriteQuestion =
                "Exporting to an existing access database will overwrite the entire database.  "
                "Do you wish to continue?",
            .overwriteDeclined = noExportPerformed,
            .showsProgress = true,
            .closesBeforeSuccess = true,
            .report = [](const ExportFailure& failure) {
                return failure.stage == ExportStage::Captions
                           ? QStringList{failure.reason, "error creating export file"}
                           : stepThenReason(failure);
            }};
}

ExportRules displayedRules()
{
    ExportRules rules = sessionRules();
    rules.filters = {csvFilter};
    rules.kinds = {FileKind::Text};
    rules.report = [](const ExportFailure& failure) {
        return QStringList{failure.path.isEmpty() ? noExportPerformed : errorCreatingFile, failure.reason};
    };
    return rules;
}

} // namespace

frmExportInfo::frmExportInfo(const Desktop& desktop)
    : Window(desktop, "frmExportInfo", "Data Export"),
      allColumns_(named<QRadioButton>("Option2(0)", "Export all columns ")),
      displayedColumns_(named<QRadioButton>(
          "Option2(1)", "Export displayed columns on main RBRVS screen (csv format only)        "))
{
    auto* note = paragraph("\n\nRBRVS Velumo provides two export file formats: Comma Delimited (.CSV), and "
                           "Microsoft Access (.MDB). For Excel speadsheets use .CSV format.",
                           6000, "Label1(0)");
    auto* predefined = named<QRadioButton>("Option2(2)", "Predefined columns options");
    displayedColumns_->setChecked(true);
    on(predefined, &QRadioButton::toggled, [this](bool chosen) {
        if (chosen)
            handOverToPredefined();
    });

    setFixedLayout(column({
        frame("noteFrame", "Note", column({note})),
        row({frame("codesFrame", "Codes (Rows)", column({codes_.all, codes_.tagged, gap})),
             frame("columnsFrame", "Columns (Fields)",
                   column({displayedColumns_, allColumns_, predefined}))}),
        row({helpButton("Command1(0)", "Help", helpContext), gap,
             button("Command1(1)", "Cancel", [this] { reject(); }), gap,
             button("Command1(2)", "Continue", [this] { exportSession(); })}),
    }));
    tabInLayoutOrder(this);
}

/// However that window ends, this one is hidden but stays loaded, so that it comes back as it was left.
void frmExportInfo::handOverToPredefined()
{
    frmPredefinedExport predefined(desktop_, codes_.chosen(), this);
    predefined.exec();
    allColumns_->setChecked(true);
    codes_.choose(predefined.codes());
    codes_.option(predefined.codes())->setFocus();
    hide();
}

void frmExportInfo::exportSession()
{
    const bool displayed = displayedColumns_->isChecked();
    runExport(desktop_, *this, displayed ? displayedRules() : sessionRules(), [&](ExportJob& job) {
        (displayed ? Export_Displayed : exportAllColumns)(state_, codes_.chosen(), job);
    });
}

} // namespace velumo
