#include "schedules/windows.h"

#include "schedules/code_set_manager.h"
#include "schedules/schedule_manager.h"
#include "ui/window_registry.h"

namespace velumo {

void defineScheduleWindows(WindowRegistry& windows)
{
    windows.define<frmSchedules>("frmSchedules");
    for (const CodeSetManager& manager : codeSetManagers())
        windows.define<frmSchedulesCodeSet>(manager.windowName(), manager);
}

} // namespace velumo
