// The wizard that sets a new database up with its first session.
#pragma once

#include "ui/window.h"

namespace velumo {

/// Asks for a locality and makes the first session. False when the user cancels: nothing has been written
/// then, and the program is to end.
bool runFirstTime(const Desktop& desktop);

} // namespace velumo
