#include "sessions/column_boxes.h"

#include "ui/controls.h"

namespace velumo {
namespace {

/// The main grid shows this column whatever its flag says.
constexpr int statusField = 4;

} // namespace

ColumnBoxes::ColumnBoxes(QWidget* window)
{
    for (int field = 0; field < std::ssize(boxes_); ++field) {
        boxes_[field] = named<QCheckBox>(element("chk", field), window);
        boxes_[field]->hide();
    }
}

QCheckBox* ColumnBoxes::box(int field, const QString& caption, const QString& tip)
{
    QCheckBox* control = boxes_.at(field);
    control->setText(caption);
    control->setToolTip(tip.isEmpty() ? caption : tip);
    control->show();
    return control;
}

QGroupBox* ColumnBoxes::descriptionFrame()
{
    QCheckBox* tag = box(main_field::tag, "Tag");
    tag->setEnabled(false);
    return frame("Frame2", "CPT / HCPCS Description:",
                 column({tag, box(2, "CPT / HCPCS Code"), box(3, "MOD (Modifier)", "Modifier"),
                         box(statusField, "Status (Sta)", "Status"), box(25, "Global Fee Period (GFP)"),
                         descriptionChoice(), gap}));
}

/// While the description is ticked, exactly one of its two kinds is.
QLayout* ColumnBoxes::descriptionChoice()
{
    auto* either = named<QCheckBox>("descchk(0)", "CPT / HCPCS Description");
    either->setToolTip("Description Type");
    QCheckBox* brief = box(5, "Short Description");
    QCheckBox* full = box(6, "Long Description", "Detailed Description");
    for (const auto& [kind, other] : {std::pair(brief, full), std::pair(full, brief)}) {
        kind->setEnabled(false);
        QObject::connect(either, &QCheckBox::toggled, kind, &QWidget::setEnabled);
        QObject::connect(kind, &QCheckBox::toggled, other, [either, other = other](bool ticked) {
            if (either->isChecked())
                other->setChecked(!ticked);
        });
    }
    QObject::connect(either, &QCheckBox::toggled, either, [brief, full](bool ticked) {
        if (!ticked)
            full->setChecked(false);
        brief->setChecked(ticked && !full->isChecked());
    });
    QLayout* kinds = column({brief, full});
    kinds->setContentsMargins(pixels(300), 0, 0, 0);
    return column({either, kinds});
}

QGroupBox* ColumnBoxes::rvuFrame()
{
    QGroupBox* practice =
        frame("Frame13", "Practice",
              row({column({label("Non Facility"),
                           box(10, "Non-Facility RVU", "Transitioned Non-Facility Practice Expense RVU")}),
                   column({label("Facility"),
                           box(13, "Facility RVU", "Transitioned Facility Practice Expense RVU")})}));
    return frame("Frame1", "Relative Value Unit Fields",
                 column({row({column({label("Work"), box(7, "Physician Work RVU")}),
                              column({label("Malpractice"), box(14, "Malpractice RVU")})}),
                         practice, box(8, "Base Practice Expense RVU"),
                         box(9, "Resource Based Non-Facility Practice Expense RVU"),
                         box(11, "Base Sight of Service Practice Expense RVU"),
                         box(12, "Resource Based Facility Practice Expense RVU"), gap}));
}

QGroupBox* ColumnBoxes::totalsFrame()
{
    return frame("Frame7", "RVU Totals",
                 column({box(15, "Total Resource NF RVUs", "Total Resource Non Facility RVUs"),
                         box(16, "Total Non Facility RVUs", "Total Transitioned Non Facility RVU"),
                         box(17, "Total Resource Facility RVUs", "Total Resource Facility RVU"),
                         box(18, "Total Facility RVUs", "Total Transitioned Facility RVU"), gap}));
}

QGroupBox* ColumnBoxes::feeFrame()
{
    QVBoxLayout* fees = column({});
    for (const Fee fee : allFees)
        fees->addWidget(box(main_field::firstFee + static_cast<int>(fee), feeTitle(fee)));
    fees->addStretch();
    return frame("Frame8", "Calculated Fee Schedules", fees);
}

void ColumnBoxes::setFlags(const QString& flags)
{
    const QStringList entries = flags.split(',');
    for (int field = 0; field < std::ssize(boxes_); ++field)
        boxes_[field]->setChecked(field == statusField || Value(entries.value(field).trimmed()).isTrue());
}

QString ColumnBoxes::flags() const
{
    QStringList entries;
    for (const QCheckBox* control : boxes_)
        entries += control->isChecked() ? "true" : "false";
    return entries.join(',');
}

} // namespace velumo
