// The one place that knows every feature.
#pragma once

namespace velumo {

class WindowRegistry;

/// Defines all windows and commands that the main window opens by name.
void defineFeatureWindows(WindowRegistry& windows);

} // namespace velumo
