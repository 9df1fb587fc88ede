#include "tagging/session_tag_window.h"

#include "tagging/session_criteria.h"

namespace velumo {

frmTag::frmTag(const Desktop& desktop) : TagWindow(desktop, CodeSetId::RBRVS)
{
    const int commonTabs = tabs().count();
    addUserColumnsTab();
    addSpecialtyTab();
    addStatusTab();
    addFacilityTab();
    for (int tab = commonTabs; tab < tabs().count(); ++tab)
        tabs().setTabEnabled(tab, state_.view() != View::OPPS);

    choose(Criterion::Status);
    tabs().setFocus();
}

void frmTag::addUserColumnsTab()
{
    ExclusionBox* exclusion = exclusionBox();
    QPushButton* start = startButton(6, [this, exclusion] {
        preview(criterion() == Criterion::Frequencies ? codesWithFrequency(target(), exclusion->text())
                                                      : codesWithUserFee(target(), exclusion->text()));
    });
    addTab({"User Defined Schedules or Frequencies",
            column({option(Criterion::UserFees, "S1, S2, S3, S4, or S5 user defined fees greater than $ 0"),
                    option(Criterion::Frequencies,
                           "Freq1, Freq2, Freq3, Freq4, or Freq5 frequencies greater than 0")}),
            exclusion, start, Criterion::UserFees});
}

void frmTag::addSpecialtyTab()
{
    auto* specialty = new EditableList("Combo2", specialtyChoices(state_.dbMain()));
    specialty->setCurrentIndex(0);
    QLabel* prompt = label("&Choose from one of the following Speciality code Descriptions", "Label7");
    prompt->setBuddy(specialty);
    ExclusionBox* exclusion = exclusionBox();
    QPushButton* start = startButton(
        8, [this, specialty, exclusion] { searchSpecialty(specialty->currentText(), exclusion->text()); });
    addTab({"Speciality Description", column({prompt, specialty}), exclusion, start, Criterion::Specialty});
}

void frmTag::addStatusTab()
{
    QRadioButton* gapOption = option(Criterion::GapCodes, "GAP Codes (Status \"g\" )");
    QRadioButton* statusOption = option(Criterion::Status, "Select other Status");
    auto* status = new EditableList("Combo3", statusChoices(state_.dbMain()));
    status->setMinimumWidth(pixels(1200));
    on(gapOption, &QRadioButton::clicked, [status] { status->setEnabled(false); });
    on(statusOption, &QRadioButton::clicked, [status] { status->setEnabled(true); });
    addTab({"Status Code", column({gapOption, row({statusOption, status, gap})}), nullptr,
            startButton(9, [this, status, gapOption] { searchStatus(status->currentText(), *gapOption); })});
}

void frmTag::addFacilityTab()
{
    addTab({"Facility Site of Service",
            column({label("Non Facility (office) fee is different from Facility (hospital) Fee", "Label6")}),
            nullptr, startButton(10, [this] { preview(codesWithSiteDifference(target())); })});
}

void frmTag::searchSpecialty(const QString& choice, const QString& exclusion)
{
    preview(codesOfSpecialty(target(), choice, exclusion),
            isSpecialtyName(choice) ? "This search found " : "This search found");
}

void frmTag::searchStatus(const QString& choice, QRadioButton& firstOption)
{
    if (criterion() == Criterion::GapCodes)
        preview(gapCodes(target()));
    else if (criterion() == Criterion::Status)
        preview(codesWithStatus(target(), choice));
    else
        firstOption.setFocus();
}

} // namespace velumo
