#include "startup/features.h"

#include "schedules/windows.h"

namespace velumo {

void defineFeatureWindows(WindowRegistry& windows)
{
    defineScheduleWindows(windows);
}

} // namespace velumo
