// The drug products that are billed under the current J code.
#pragma once

#include "ui/window.h"

namespace velumo {

class frmMedCrossCode : public Window {
public:
    explicit frmMedCrossCode(const Desktop& desktop);
};

} // namespace velumo
