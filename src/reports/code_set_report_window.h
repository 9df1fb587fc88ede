// The window that prints the companion code set of the current view.
#pragma once

#include "ui/window.h"

namespace velumo {

class frmReportOther : public Window {
public:
    explicit frmReportOther(const Desktop& desktop);
};

} // namespace velumo
