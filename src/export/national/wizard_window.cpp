#include "export/national/wizard_window.h"

#include "ui/percentage_keys.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>

namespace velumo {
namespace {

struct TableOption {
    const char* caption;
    CodeSetId set;
    const char* filePrefix;
};

constexpr std::array<TableOption, 4> tableOptions{{{"RBRVS", CodeSetId::RBRVS, "NATRBRVS"},
                                                   {"LAB", CodeSetId::LAB, "NATLAB"},
                                                   {"DMEPOS", CodeSetId::DME, "NATDME"},
                                                   {"JCODES", CodeSetId::JCD, "NATJCODE"}}};
constexpr int facilityOption = 6;
constexpr int nonFacilityOption = 7;

/// The first option of a group is the chosen one.
QRadioButton* addOption(QButtonGroup& group, int index, const QString& caption)
{
    auto* option = named<QRadioButton>(element("Option1", index), caption);
    option->setChecked(group.buttons().isEmpty());
    group.addButton(option, index);
    return option;
}

ExportRules wizardRules(const TableOption& table)
{
    ExportRules rules = nationalRules();
    rules.title = "Select the path to export to.";
    rules.prefix = table.filePrefix;
    rules.ending = ".mdb";
    rules.filters = {accessFilter};
    rules.cancelCloses = true;
    rules.countsWhenChosen = true;
    return rules;
}

} // namespace

WizardVariant frmExportWiz()
{
    NationalNotes notes;
    notes.purpose.replace("localities.  For", "localities. For");
    return {"frmExportWiz", " National Export Wizard", notes, LocalityNames::WithState};
}

WizardVariant frmExportWizBeta()
{
    return {"frmExportWizBeta",
            " National Export Wizard (Beta)",
            {.warningColour = Qt::red, .warningInItalics = true},
            LocalityNames::CarrierOnly};
}

NationalWizard::NationalWizard(const Desktop& desktop, const WizardVariant& variant)
    : Window(desktop, variant.window, variant.caption),
      names_(variant.names),
      pages_(new QStackedWidget),
      tables_(new QButtonGroup(this)),
      places_(new QButtonGroup(this)),
      percentage_(named<QLineEdit>("Text1"))
{
    pages_->addWidget(notesFrame("Frame3", variant.notes));
    pages_->addWidget(tablePage());
    pages_->addWidget(feePage());
    pages_->setMinimumHeight(pixels(3015));
    setLayout(column({{pages_, 1}, buttons_}));
    tabThrough({percentage_, next_, back_, cancel_});
    showPage(NotesPage);
}

QWidget* NationalWizard::tablePage()
{
    QVBoxLayout* content = column({bold(label("Choose a table for exporting.", "Label1"))});
    for (int index = 0; const TableOption& table : tableOptions)
        content->addWidget(addOption(*tables_, index++, table.caption));
    content->addStretch();
    return frame("Frame1", {}, content);
}

QWidget* NationalWizard::feePage()
{
    QFont font = percentage_->font();
    font.setBold(true);
    percentage_->setFont(font);
    percentage_->setAlignment(Qt::AlignRight);
    percentage_->setMaxLength(4);
    percentage_->setFixedWidth(pixels(735));
    takePercentageKeys(percentage_, prompts_, next_);
    return frame("Frame4", {},
                 column({bold(label("Choose RBRVS Information Type", "Label4")),
                         addOption(*places_, nonFacilityOption, "Non Facility Participating Fee"),
                         addOption(*places_, facilityOption, "Facility Participating Fee"),
                         row({label("Percentage increase / decrease of fees for export:", "lbl(2)"),
                              percentage_, bold(label("%", "lbl(3)")), gap}),
                         gap}));
}

void NationalWizard::showPage(int page)
{
    pages_->setCurrentIndex(page);
    next_->setFocus();
    back_->setEnabled(page != NotesPage);
}

void NationalWizard::goBack()
{
    next_->setText("Next");
    showPage(pages_->currentIndex() - 1);
}

void NationalWizard::goOn()
{
    const Page last = choices().table == CodeSetId::RBRVS ? FeePage : TablePage;
    if (pages_->currentIndex() == last)
        Create_Table();
    else
        showPage(pages_->currentIndex() + 1);
}

NationalChoices NationalWizard::choices() const
{
    return {.table = tableOptions.at(tables_->checkedId()).set,
            .names = names_,
            .place = places_->checkedId() == facilityOption ? PlaceOfService::Facility
                                                            : PlaceOfService::NonFacility,
            .percentage = percentage_->text()};
}

void NationalWizard::Create_Table()
{
    const auto write = [this](ExportJob& job) {
        showZeroForNoPercentage();
        buttons_->setEnabled(false);
        const auto enableAgain = qScopeGuard([this] {
            buttons_->setEnabled(true);
            next_->setFocus();
        });
        exportNational(state_, choices(), job);
    };
    const ExportRules rules = wizardRules(tableOptions.at(tables_->checkedId()));
    if (runExport(desktop_, *this, rules, write) == ExportOutcome::Declined)
        showZeroForNoPercentage();
}

void NationalWizard::showZeroForNoPercentage()
{
    if (percentage_->text().isEmpty())
        percentage_->setText("0");
}

} // namespace velumo
