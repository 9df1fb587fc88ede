// The report generator: it shows the fields of a preselected report, or lets the user choose them.
#pragma once

#include "ui/window.h"

class QListWidget;

namespace velumo {

class frmReportz : public Window {
public:
    /// The item is the index of a preselected layout, or `customReport`.
    frmReportz(const Desktop& desktop, int item);

private:
    QLayout* fieldLists();
    void addField();
    void removeField();
    void moveField(int step);
    void showFields();
    void enableButtons();

    const bool custom_;
    const QStringList names_;
    QList<int> fields_; ///< Those to be printed. The code is always the first.
    QListWidget* available_;
    QListWidget* chosen_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
};

} // namespace velumo
