/*
 * Registers frmAnal under a literal name and frmVelumoView under quickViewWindow, which its
 * constructor uses too.
 */
#include "analysis/windows.h"

#include "analysis/analysis_window.h"
#include "analysis/quick_view.h"
#include "ui/window_registry.h"

namespace velumo {

void defineAnalysisWindows(WindowRegistry& windows)
{
    windows.define<frmAnal>("frmAnal");
    windows.define<frmVelumoView>(quickViewWindow);
}

} // namespace velumo
