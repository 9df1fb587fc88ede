// The choice of a predefined layout. The Data Export window runs it modally.
#pragma once

#include "export/codes_choice.h"
#include "ui/window.h"

class QButtonGroup;

namespace velumo {

class frmPredefinedExport : public Window {
public:
    frmPredefinedExport(const Desktop& desktop, Codes codes, QWidget* parent);

    Codes codes() const { return codes_.chosen(); }

private:
    QLayout* layoutOptions();
    void exportLayout();

    CodesChoice codes_;
    QButtonGroup* layouts_;
};

} // namespace velumo
