// Makes a session in two steps: its source, then its name.
#pragma once

#include "ui/window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velumo {

class frmNewSession : public Window {
public:
    explicit frmNewSession(const Desktop& desktop);

private:
    QGroupBox* makeSourceStep();
    QGroupBox* makeNameStep();
    void goOn();
    void create();

    QRadioButton* copyExisting_ = named<QRadioButton>("Option1(0)", "Copy Existing Session");
    QComboBox* sources_ = named<QComboBox>("Combo1");
    QLineEdit* name_ = named<QLineEdit>("Text1");
    QGroupBox* sourceStep_ = makeSourceStep();
    QGroupBox* nameStep_ = makeNameStep();
};

} // namespace velumo
