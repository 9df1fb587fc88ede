// Asks for the program password before the user may go on.
#pragma once

#include "ui/window.h"

namespace velumo {

/// Shows the lock window if a password is set. False when the user leaves it without opening the lock.
bool runLock(const Desktop& desktop);

} // namespace velumo
