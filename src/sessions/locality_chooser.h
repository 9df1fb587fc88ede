// The window in which a payment locality is picked, by state or by ZIP code. It stores nothing.
#pragma once

#include "ui/window.h"

namespace velumo {

/// Who asks: the settings window (`frmLocation`) or the first-run wizard (`frmSLocation`).
enum class ChooserUse { Settings, FirstRun };

/// Waits for the user's choice; nothing when the window is cancelled or closed.
std::optional<Locality> chooseLocality(const Desktop& desktop, ChooserUse use, QWidget* parent);

} // namespace velumo
