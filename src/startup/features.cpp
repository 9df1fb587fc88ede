#include "startup/features.h"

#include "analysis/windows.h"
#include "export/windows.h"
#include "find/windows.h"
#include "import/windows.h"
#include "reports/windows.h"
#include "schedules/windows.h"
#include "sessions/windows.h"
#include "tagging/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineFindWindows(windows);
    defineTaggingWindows(windows);
    defineAnalysisWindows(windows);
    defineReportWindows(windows);
    defineScheduleWindows(windows);
    defineSessionWindows(windows);
    defineImportWindows(windows);
    defineExportWindows(windows);
}

} // namespace velumo
