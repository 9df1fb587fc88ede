#include "startup/features.h"

#include "sessions/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineSessionWindows(windows);
}

} // namespace velumo
