// The toolbar's pictures and the program's icon. They are drawn at the size asked for, so they are sharp
// at any scale factor.
#pragma once

#include <QIcon>

namespace velumo {

enum class Picture { Program, Display, Settings, TaggedCodes, AllCodes, Tag, Find, Fees, Chart, Printer };

QIcon iconOf(Picture picture);

} // namespace velumo
