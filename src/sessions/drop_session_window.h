// Deletes or renames a session other than the current one.
#pragma once

#include "ui/window.h"

#include <QComboBox>
#include <QLineEdit>

namespace velumo {

class frmDropSession : public Window {
public:
    explicit frmDropSession(const Desktop& desktop);

private:
    QComboBox* idleSessions(const QString& name) const;
    QWidget* makeDeletePage();
    QWidget* makeRenamePage();
    void offerChoice();
    void drop();
    void rename();

    // Both steps of the delete tab stay null until makeDeletePage builds them.
    QWidget* warning_ = nullptr;
    QWidget* choice_ = nullptr;
    // These initialisers call a member function that reads state_, which works because the base
    // class is constructed first.
    QComboBox* toDelete_ = idleSessions("Combo1");
    QComboBox* toRename_ = idleSessions("Combo2");
    QLineEdit* newName_ = named<QLineEdit>("Text1");
};

} // namespace velumo
