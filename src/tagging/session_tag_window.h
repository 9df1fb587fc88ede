// The tagging window of the RBRVS views, with the four further tabs for the session's codes.
#pragma once

#include "tagging/tag_window.h"

namespace velumo {

class frmTag : public TagWindow {
public:
    explicit frmTag(const Desktop& desktop);

private:
    void addUserColumnsTab();
    void addSpecialtyTab();
    void addStatusTab();
    void addFacilityTab();

    void searchSpecialty(const QString& choice, const QString& exclusion);
    void searchStatus(const QString& choice, QRadioButton& firstOption);
};

} // namespace velumo
