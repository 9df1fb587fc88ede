#include "update/windows.h"

#include "ui/window_registry.h"
#include "update/gap_window.h"
#include "update/update_wizard.h"

namespace velumo {

void defineUpdateWindows(WindowRegistry& windows)
{
    windows.define<frmDataUpdate2>("frmDataUpdate2");
    windows.define<frmGAPUpdate>("frmGAPUpdate");
}

} // namespace velumo
