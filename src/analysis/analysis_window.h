// The window that shows and prints the frequency analysis.
#pragma once

#include "analysis/analysis.h"
#include "ui/printing/report.h"
#include "ui/window.h"

class QComboBox;

namespace velumo {

class frmAnal : public Window {
public:
    explicit frmAnal(const Desktop& desktop);

private:
    void listChoices();
    void recalculate();
    Report report();

    RecordView* records_;
    QComboBox* fee_;
    QComboBox* frequency_;
    QLabel* codeCount_;
    QLabel* totalFrequency_;
    QLabel* gross_;
    QLabel* emptyHint_;
    QPushButton* print_;
    Analysis analysis_;
};

} // namespace velumo
