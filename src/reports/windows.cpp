#include "reports/windows.h"

#include "reports/code_set_report_window.h"
#include "reports/crosswalk_window.h"
#include "reports/report_chooser.h"
#include "reports/report_generator.h"
#include "ui/window_registry.h"

namespace velumo {

void defineReportWindows(WindowRegistry& windows)
{
    windows.define("frmReportz", [](const Desktop& desktop, int item) {
        return std::make_unique<frmReportz>(desktop, item);
    });
    windows.define<frmReports>("frmReports");
    windows.define<frmReportOther>("frmReportOther");
    windows.define<frmMedCrossCode>("frmMedCrossCode");
}

} // namespace velumo
