// The agreement and disclaimer that the user accepts at the start.
#pragma once

#include "ui/window.h"

namespace velumo {

/// Shows the text of rbdis.txt, unless the user has asked not to see it again. False when the program is to
/// end: the user declined, or has been told that the text cannot be read.
bool runAgreement(const Desktop& desktop);

} // namespace velumo
