#include "utilities/password_window.h"

#include "ui/busy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace velumo {
namespace {

constexpr int shortestPassword = 6;
constexpr int longestAnswer = 50;
constexpr int passwordWidth = 2900;
constexpr int questionWidth = 4500;

constexpr const char* tooShort =
    "The Password you entered must be at least 6 characters or numbers.  Please reenter and try again.";
constexpr const char* notConfirmed = "The password and confirm don't match.  Please re-enter.";
constexpr const char* notCurrent =
    "Password entered does not match the current password for RBRVS. Please reenter";

/// Keeps four symbols from being typed or pasted, except where one of the offered texts has them.
class SymbolFilter : public QValidator {
public:
    explicit SymbolFilter(QObject* parent, QStringList offered = {})
        : QValidator(parent), offered_(std::move(offered))
    {}

    State validate(QString& text, int& /*cursor*/) const override
    {
        static const QRegularExpression refused(R"([',"<])");
        const QString upToSymbol = text.left(text.lastIndexOf(refused) + 1);
        const auto hasIt = [&](const QString& entry) { return entry.startsWith(upToSymbol); };
        return upToSymbol.isEmpty() || std::ranges::any_of(offered_, hasIt) ? Acceptable : Invalid;
    }

private:
    QStringList offered_;
};

/// It has no maximum length, which would cut a longer pasted password unseen; such a one is refused.
QLineEdit* passwordBox(const QString& name)
{
    QLineEdit* box = maskedBox(name);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,10}"), box));
    return box;
}

QComboBox* questionBox(const QString& name, const QStringList& offered)
{
    auto* box = named<QComboBox>(name);
    box->addItems(offered);
    allowTypingOver(*box);
    box->setValidator(new SymbolFilter(box, offered));
    box->setEditText(offered.front().chopped(1));
    return box;
}

QLineEdit* answerBox(const QString& name)
{
    auto* box = named<QLineEdit>(name);
    box->setMaxLength(longestAnswer);
    box->setValidator(new SymbolFilter(box));
    return box;
}

} // namespace

QLineEdit* maskedBox(const QString& name)
{
    auto* box = named<QLineEdit>(name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("QLineEdit { lineedit-password-character: 42 }");
    return box;
}

frmSetPasswd::frmSetPasswd(const Desktop& desktop, Mode mode, QWidget* parent)
    : Window(desktop, "frmSetPasswd",
             mode == Mode::Unset ? "Unset RBRVS Password Utility" : "Set Password And Security Questions",
             parent),
      mode_(mode),
      asksCurrent_((mode == Mode::Set || mode == Mode::FirstSetup) && isPasswordSet(state_.dbMain())),
      passwordHint_(paragraph({}, passwordWidth, "Label3")),
      currentCaption_(label("Current Password:")),
      current_(passwordBox("txtCurrent")),
      password_(passwordBox("txtPassword")),
      confirmation_(passwordBox("txtConfirm")),
      remember_(named<QCheckBox>("chkRem", "Remember password")),
      questionHint_(paragraph({}, questionWidth, "Label4")),
      questions_{
          questionBox("cmbSecQuest1",
                      {"What is the name of your best friend?", "What is the name of your pet?",
                       "What is the name of the city you were born?",
                       "What was the model of your first car?"}),
          questionBox("cmbSecQuest2", {"What is your dream job?", "What was your high school mascot?",
                                       "What is your mother's maiden name?", "What is your favorite book?"})},
      answers_{answerBox("txtAnswer1"), answerBox("txtAnswer2")},
      passwordPanel_(makePasswordPanel()),
      questionPanel_(makeQuestionPanel()),
      unsetOrSkip_(button("Command3", mode == Mode::Unset ? "Unset Password" : "Skip Password Setup",
                          [this] { mode_ == Mode::Unset ? unsetPassword() : skipSetup(); })),
      cancel_(button("Command2", "Cancel", [this] { reject(); })),
      setOrRetrieve_(
          button("Command1", {}, [this] { mode_ == Mode::Retrieve ? checkAnswers() : setPassword(); }))
{
    setFixedLayout(
        column({row({passwordPanel_, questionPanel_}), row({unsetOrSkip_, gap, cancel_, setOrRetrieve_})}));
    tabInLayoutOrder(this);
    currentCaption_->setVisible(asksCurrent_);
    current_->setVisible(asksCurrent_);
    if (mode == Mode::Retrieve) {
        const TextPair asked = securityQuestions(state_.dbMain());
        for (size_t i = 0; i < asked.size(); ++i)
            questions_[i]->setEditText(asked[i]);
    }
    enter(mode);
}

QGroupBox* frmSetPasswd::makePasswordPanel()
{
    QWidget* boxes = panel("Frame1", column({currentCaption_, current_, label("New Password:"), password_,
                                             label("Confirm Password:"), confirmation_}));
    return frame("Frame2", {}, column({passwordHint_, boxes, remember_, gap}));
}

QGroupBox* frmSetPasswd::makeQuestionPanel()
{
    return frame(
        "Frame3", {},
        column({questionHint_, label("Security Question 1:"), questions_[0], label("Answer:"), answers_[0],
                label("Security Question 2:"), questions_[1], label("Answer:"), answers_[1], gap}));
}

void frmSetPasswd::enter(Mode mode)
{
    mode_ = mode;
    const bool unsets = mode == Mode::Unset;
    const bool retrieves = mode == Mode::Retrieve;
    passwordHint_->setText(unsets ? "Enter your current password then click the Unset Password button."
                                  : "Enter a password that is 6 to 10 characters.  The  characters can fall "
                                    "between  0-9 and A-Z.");
    questionHint_->setText(retrieves
                               ? "Enter the answers to your security questions to retrieve your password."
                               : "Select two security questions below.  These questions will help us "
                                 "verify your identity should you forget your password.");
    setOrRetrieve_->setText(retrieves ? "Retrieve Password" : "Set Password");

    passwordPanel_->setVisible(!retrieves);
    questionPanel_->setVisible(!unsets);
    remember_->setVisible(mode == Mode::Set);
    for (QComboBox* question : questions_)
        question->setEnabled(!retrieves);
    setOrRetrieve_->setVisible(!unsets);
    cancel_->setVisible(mode == Mode::Set || retrieves);
    unsetOrSkip_->setVisible(mode == Mode::FirstSetup || unsets);

    QLineEdit* first = asksCurrent_ ? current_ : password_;
    (retrieves ? answers_[0] : first)->setFocus();
}

void frmSetPasswd::setPassword()
{
    const BusyCursor busy;
    if (asksCurrent_ && !isCurrentPassword(state_.dbMain(), current_->text()))
        return refuse(notCurrent, current_);
    if (!checkEntries())
        return;
    storePassword(state_.dbMain(), {.password = password_->text(),
                                    .questions = {questions_[0]->currentText(), questions_[1]->currentText()},
                                    .answers = typedAnswers(),
                                    .remember = remember_->isChecked()});
    prompts_.tell("    New password set ");
    accept();
}

bool frmSetPasswd::checkEntries()
{
    const auto refused = [this](const char* reason, QWidget* box) {
        refuse(reason, box);
        return false;
    };
    for (QLineEdit* box : {password_, confirmation_}) {
        if (box->text().isEmpty())
            return refused(tooShort, box);
    }
    for (QLineEdit* box : answers_) {
        if (box->text().trimmed().isEmpty())
            return refused("You must provide an answer to both security questions. ", box);
    }
    if (std::min(password_->text().size(), confirmation_->text().size()) < shortestPassword)
        return refused(tooShort, password_);
    if (!isConfirmed())
        return refused(notConfirmed, password_);
    return true;
}

void frmSetPasswd::checkAnswers()
{
    const BusyCursor busy;
    if (!areRightAnswers(state_.dbMain(), typedAnswers()))
        return prompts_.tell("Your answers to your security questions do not match your original answers.");
    prompts_.tell("Your answers are correct.  Please choose a new password.");
    // The window grows by the password panel, about its centre, so that it stays on the screen.
    const QPoint centre = geometry().center();
    enter(Mode::Set);
    layout()->activate();
    move(pos() + centre - geometry().center());
}

void frmSetPasswd::unsetPassword()
{
    const BusyCursor busy;
    if (!isConfirmed())
        return prompts_.tell(notConfirmed);
    if (!isCurrentPassword(state_.dbMain(), password_->text()))
        return prompts_.tell(notCurrent);
    removePassword(state_.dbMain());
    prompts_.tell("Password utility has been disabled.");
    accept();
}

void frmSetPasswd::skipSetup()
{
    state_.setParameters({{"skippasswd", 1}});
    reject();
}

bool frmSetPasswd::isConfirmed() const
{
    return password_->text().compare(confirmation_->text(), Qt::CaseInsensitive) == 0;
}

TextPair frmSetPasswd::typedAnswers() const
{
    return {answers_[0]->text(), answers_[1]->text()};
}

} // namespace velumo
