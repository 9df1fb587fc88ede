// The window that offers to merge the gap codes.
#pragma once

#include "ui/window.h"

namespace velumo {

class frmGAPUpdate : public Window {
public:
    explicit frmGAPUpdate(const Desktop& desktop);

private:
    void merge();
    void changeEvent(QEvent* event) override;

    QPushButton* skip_;
};

} // namespace velumo
