// The national export wizard in its two variants: the notes, the choice of a table, and for RBRVS the choice
// of a fee and a percentage.
#pragma once

#include "export/national/national_exports.h"
#include "export/national/national_frame.h"

class QButtonGroup;
class QLineEdit;
class QStackedWidget;

namespace velumo {

struct WizardVariant {
    QString window;
    QString caption;
    NationalNotes notes;
    LocalityNames names;
};

WizardVariant frmExportWiz();
WizardVariant frmExportWizBeta();

class NationalWizard : public Window {
public:
    NationalWizard(const Desktop& desktop, const WizardVariant& variant);

private:
    enum Page { NotesPage, TablePage, FeePage };

    QWidget* tablePage();
    QWidget* feePage();
    void showPage(int page);
    void goBack();
    void goOn();
    NationalChoices choices() const;
    void Create_Table();
    void showZeroForNoPercentage();

    const LocalityNames names_;
    QStackedWidget* pages_;
    QButtonGroup* tables_;
    QButtonGroup* places_;
    QLineEdit* percentage_;
    QPushButton* back_ = button("Command1(2)", "<< Back", [this] { goBack(); });
    QPushButton* next_ = button("Command1(1)", "Next >>", [this] { goOn(); });
    QPushButton* cancel_ = button("Command1(0)", "Cancel", [this] { reject(); });
    QWidget* buttons_ = panel({}, row({cancel_, gap, back_, next_}));
};

} // namespace velumo
