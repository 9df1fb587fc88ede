#include "startup/features.h"

#include "analysis/windows.h"
#include "export/windows.h"
#include "reports/windows.h"
#include "schedules/windows.h"
#include "utilities/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineUtilityWindows(windows);
    defineAnalysisWindows(windows);
    defineReportWindows(windows);
    defineScheduleWindows(windows);
    defineExportWindows(windows);
}

} // namespace velumo
