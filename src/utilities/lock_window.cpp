#include "utilities/lock_window.h"

#include "app/product.h"
#include "ui/busy.h"
#include "ui/emblem.h"
#include "utilities/password.h"
#include "utilities/password_window.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velumo {
namespace {

constexpr int longestEntry = 20;
/// Stands for a remembered password, which is not known. No real one can have these characters.
constexpr const char* placeholder = "********";

class frmLock : public Window {
public:
    explicit frmLock(const Desktop& desktop);

private:
    void showRemembered();
    void unlock();
    void replaceForgotten();

    QLineEdit* password_ = maskedBox("Text1");
    QCheckBox* remember_ = named<QCheckBox>("chkRem", "Remember password");
    bool showsPlaceholder_ = false;
};

frmLock::frmLock(const Desktop& desktop) : Window(desktop, "frmLock", " Tolvar")
{
    password_->setMaxLength(longestEntry);
    setFixedLayout(column({row({frame({}, {}, row({new Emblem(pixels(1200))})),
                                column({gap, label("Password:"), password_, remember_, gap})}),
                           row({button("Command1(0)", "Continue", [this] { unlock(); }),
                                button("Command1(1)", "Exit " + productName, [this] { reject(); }),
                                button("Command1(2)", "Forgot Password", [this] { replaceForgotten(); })})}));
    tabInLayoutOrder(this);
    on(password_, &QLineEdit::returnPressed, [this] { unlock(); });
    on(password_, &QLineEdit::textEdited, [this] { showsPlaceholder_ = false; });
    showRemembered();
}

void frmLock::showRemembered()
{
    showsPlaceholder_ = state_.parameter("RememberPwd").isTrue();
    remember_->setChecked(showsPlaceholder_);
    password_->setText(showsPlaceholder_ ? placeholder : "");
    password_->selectAll();
    password_->setFocus();
}

void frmLock::unlock()
{
    const BusyCursor busy;
    if (password_->text().trimmed().isEmpty())
        return refuse("Must enter a password ", password_);
    if (!showsPlaceholder_ && !isCurrentPassword(state_.dbMain(), password_->text()))
        return refuse("The password entered is not valid", password_);
    recordUnlock(state_.dbMain(), remember_->isChecked());
    accept();
}

void frmLock::replaceForgotten()
{
    frmSetPasswd window(desktop_, frmSetPasswd::Mode::Retrieve, this);
    if (window.exec() == Accepted)
        showRemembered();
}

} // namespace

bool runLock(const Desktop& desktop)
{
    return !isPasswordSet(desktop.state.dbMain()) || frmLock(desktop).exec() == QDialog::Accepted;
}

} // namespace velumo
