#include "startup/features.h"

#include "export/windows.h"
#include "schedules/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineScheduleWindows(windows);
    defineExportWindows(windows);
}

} // namespace velumo
