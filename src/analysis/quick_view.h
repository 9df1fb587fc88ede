// The small window that stays on top and stands in for the minimised main window. It shows the same record
// view and the same setting as that one, so each follows the other.
#pragma once

#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QScrollBar;

namespace velumo {

class frmVelumoView : public Window {
public:
    explicit frmVelumoView(const Desktop& desktop);

private:
    void followState();
    void listFees();
    void showPosition();
    void showFee();
    void lookUp(const QString& typed);

    RecordView& codes_;
    QLineEdit* code_;
    QLineEdit* fee_;
    QComboBox* feeList_;
    QScrollBar* scrollBar_;
    bool lookingUp_ = false; ///< What is being typed is not overwritten.
};

} // namespace velumo
