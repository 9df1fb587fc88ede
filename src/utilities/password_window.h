// Sets, changes and removes the program password, and replaces a forgotten one.
#pragma once

#include "ui/window.h"
#include "utilities/password.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velumo {

class frmSetPasswd : public Window {
public:
    /// Retrieve asks the security questions, and after the right answers turns into Set.
    enum class Mode { FirstSetup, Set, Unset, Retrieve };

    frmSetPasswd(const Desktop& desktop, Mode mode, QWidget* parent = nullptr);

private:
    QGroupBox* makePasswordPanel();
    QGroupBox* makeQuestionPanel();
    void enter(Mode mode);

    void setPassword();
    /// Tells the first fault in the new password and its answers.
    bool checkEntries();
    void checkAnswers();
    void unsetPassword();
    void skipSetup();

    bool isConfirmed() const;
    TextPair typedAnswers() const;

    Mode mode_;
    bool asksCurrent_; ///< Only the owner of a password may change it.

    QLabel* passwordHint_;
    QLabel* currentCaption_;
    QLineEdit* current_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QCheckBox* remember_;
    QLabel* questionHint_;
    std::array<QComboBox*, 2> questions_;
    std::array<QLineEdit*, 2> answers_;
    QGroupBox* passwordPanel_;
    QGroupBox* questionPanel_;
    QPushButton* unsetOrSkip_;
    QPushButton* cancel_;
    QPushButton* setOrRetrieve_;
};

/// A box that shows "*" for every character.
QLineEdit* maskedBox(const QString& name);

} // namespace velumo
