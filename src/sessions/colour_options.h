// The display settings' choice of the main screen's colours.
#pragma once

#include "ui/window.h"

namespace velumo {

/// A frame of options, each of which stores its colour as soon as it is clicked.
QGroupBox* colourOptions(const Desktop& desktop);

} // namespace velumo
