// The report chooser of the RBRVS views, which leads to the report generator.
#pragma once

#include "ui/window.h"

namespace velumo {

class frmReports : public Window {
public:
    explicit frmReports(const Desktop& desktop);
};

} // namespace velumo
