// The key filter of a box in which the user types a percentage.
#pragma once

#include "ui/prompts.h"

class QLineEdit;
class QWidget;

namespace velumo {

/// Lets digits, the point and the minus sign be typed, and refuses every other character with a message.
/// Enter moves the focus to `afterEnter`; without one it is refused too.
void takePercentageKeys(QLineEdit* box, Prompts& prompts, QWidget* afterEnter);

} // namespace velumo
