#include "startup/features.h"

#include "analysis/windows.h"
#include "backup/windows.h"
#include "export/windows.h"
#include "find/windows.h"
#include "import/windows.h"
#include "reports/windows.h"
#include "schedules/windows.h"
#include "sessions/windows.h"
#include "tagging/windows.h"
#include "update/windows.h"
#include "utilities/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineSessionWindows(windows);
    defineScheduleWindows(windows);
    defineFindWindows(windows);
    defineTaggingWindows(windows);
    defineImportWindows(windows);
    defineExportWindows(windows);
    defineAnalysisWindows(windows);
    defineReportWindows(windows);
    defineUpdateWindows(windows);
    defineBackupWindows(windows);
    defineUtilityWindows(windows);
}

} // namespace velumo
