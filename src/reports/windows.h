// The windows of the reports and the NDC crosswalk.
#pragma once

namespace velumo {

class WindowRegistry;

/// "frmReports", "frmReportOther", "frmMedCrossCode", and "frmReportz", whose variant is the index of an item
/// of the Reports menu: a preselected layout or `customReport`.
void defineReportWindows(WindowRegistry& windows);

} // namespace velumo
