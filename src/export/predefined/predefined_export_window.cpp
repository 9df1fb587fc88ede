#include "export/predefined/predefined_export_window.h"

#include "export/export_run.h"
#include "export/predefined/predefined_export.h"

#include <QButtonGroup>

namespace velumo {
namespace {

struct LayoutOption {
    const char* caption;
    const char* columns;
};

/// In the order of `Predefined`.
constexpr LayoutOption options[] = {
    {"Partipating Fees (Non Facility)", "Code, Mod, GFP, Short Description, Fee"},
    {"Participating Fees (Non Facility) with RVUs",
     "Code, Mod, Short Description, Work, Practice, Malpractice, Total RVU, Fee, GFP"},
    {"Participating Fees (Facility)", "Code, Mod, Short Description, Fee"},
    {"Participating Fees (Facility) with RVUs",
     "Code, Mod, ShortDescription, Work, Practice, Malpractice, Total RVU, Fee, GFP"},
    {"User Defined Fee Schedules", "Code, Mod, Short Descriptions, S1, S2, S3, S4, S5"},
    {"User Defined Fee Schedules and Frequencies",
     "Code, Mod, Short Descriptions, S1, S2, S3, S4, S5, Freq1, Freq2, Freq3, Freq4, Freq5"},
};

QStringList report(ExportFailure failure)
{
    if (failure.stage == ExportStage::Attaching || failure.stage == ExportStage::Writing)
        failure.stage = ExportStage::Creating;
    return stepThenReason(failure);
}

} // namespace

frmPredefinedExport::frmPredefinedExport(const Desktop& desktop, Codes codes, QWidget* parent)
    : Window(desktop, "frmPredefinedExport", "Predefined Columns Data Exportation", parent),
      layouts_(new QButtonGroup(this))
{
    setFixedLayout(column({
        frame("Frame2", "Codes (Rows)", row({codes_.all, codes_.tagged})),
        frame("Frame1", "Fields (Columns)", layoutOptions()),
        row({button("Command1(1)", "Cancel", [this] { reject(); }), gap,
             button("Command1(2)", "Continue", [this] { exportLayout(); })}),
    }));
    tabInLayoutOrder(this);
    codes_.choose(codes);
    codes_.option(codes)->setFocus();
}

QLayout* frmPredefinedExport::layoutOptions()
{
    QVBoxLayout* list = column({});
    for (int i = 0; i < std::ssize(options); ++i) {
        auto* option = named<QRadioButton>(element("Option2", i), options[i].caption);
        option->setChecked(i == 0);
        layouts_->addButton(option, i);
        QLabel* columns = label(options[i].columns, element("Label1", i));
        columns->setIndent(pixels(480));
        list->addWidget(option);
        list->addWidget(columns);
    }
    return list;
}

void frmPredefinedExport::exportLayout()
{
    const ExportRules rules{.filters = {accessFilter, csvFilter},
                            .startsInExportFolder = true,
                            .kinds = {FileKind::Access, FileKind::Text, FileKind::Excel},
                            .success = exportCompleted,
                            .report = report};
    runExport(desktop_, *this, rules, [this](ExportJob& job) {
        exportPredefined(state_, static_cast<Predefined>(layouts_->checkedId()), codes(), job);
    });
}

} // namespace velumo
