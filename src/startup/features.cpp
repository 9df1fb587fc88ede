#include "startup/features.h"

#include "analysis/windows.h"
#include "backup/windows.h"
#include "export/windows.h"
#include "reports/windows.h"
#include "schedules/windows.h"
#include "sessions/windows.h"
#include "update/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineSessionWindows(windows);
    defineScheduleWindows(windows);
    defineExportWindows(windows);
    defineUpdateWindows(windows);
    defineBackupWindows(windows);
    defineAnalysisWindows(windows);
    defineReportWindows(windows);
}

} // namespace velumo
