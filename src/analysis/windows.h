// The windows of the frequency analysis and the quick view.
#pragma once

namespace velumo {

class WindowRegistry;

/// "frmAnal" and "frmVelumoView"
void defineAnalysisWindows(WindowRegistry& windows);

} // namespace velumo
