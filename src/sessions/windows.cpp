#include "sessions/windows.h"

#include "sessions/display_settings_window.h"
#include "sessions/drop_session_window.h"
#include "sessions/new_session_window.h"
#include "sessions/rbrvs_settings_window.h"
#include "sessions/tag_list_window.h"
#include "ui/window_registry.h"

namespace velumo {

void defineSessionWindows(WindowRegistry& windows)
{
    windows.define<frmNewSession>("frmNewSession");
    windows.define<frmDropSession>("frmDropSession");
    windows.define<frmRbrvs>("frmRbrvs");
    windows.define<frmGridSet>("frmGridSet");
    windows.define<frmListSave>("frmListSave");
}

} // namespace velumo
