#include "startup/features.h"

#include "export/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineExportWindows(windows);
}

} // namespace velumo
