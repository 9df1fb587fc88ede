// "Data Export": the choice of rows and columns for an export of the current session.
#pragma once

#include "export/codes_choice.h"
#include "ui/window.h"

namespace velumo {

class frmExportInfo : public Window {
public:
    explicit frmExportInfo(const Desktop& desktop);

private:
    void handOverToPredefined();
    void exportSession();

    CodesChoice codes_;
    QRadioButton* allColumns_;
    QRadioButton* displayedColumns_;
};

} // namespace velumo
