#include "startup/features.h"

#include "export/windows.h"
#include "sessions/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineSessionWindows(windows);
    defineExportWindows(windows);
}

} // namespace velumo
