// Shows the program's version and the release dates of each code set.
#pragma once

#include "ui/window.h"

namespace velumo {

class DataGrid;

class frmAbout : public Window {
public:
    explicit frmAbout(const Desktop& desktop);

private:
    QGroupBox* makeButtons();
    void showDates(int set);
    void showDrugDates();

    QLabel* information_;
    DataGrid* grid_;
};

} // namespace velumo
