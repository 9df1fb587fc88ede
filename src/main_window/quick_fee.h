// One fee of the main records' current code in large type, the list that chooses it, and the button that
// hands it over to the floating window.
#pragma once

#include "main_window/main_panel.h"

class QComboBox;

namespace velumo {

class QuickFee : public MainPanel {
public:
    explicit QuickFee(const Desktop& desktop);

private:
    void fillList();
    void showFee();
    void floatWindow();

    RecordView& codes_;
    QLineEdit* fee_;
    QComboBox* list_;
    QPushButton* float_;
    QGroupBox* frame_;
};

} // namespace velumo
