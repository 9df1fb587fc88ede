#include "main_window/code_entry.h"

#include "db/code_lookup.h"

#include <QEvent>
#include <QGridLayout>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextBoundaryFinder>

#include <utility>

namespace velumo {
namespace {

constexpr const char* reenterCode = "Code could not be found, please reenter your code now";
constexpr const char* invalidCode =
    "The code you have entered is either invalid or not found in this table.  Please reenter a valid code";

/// "7104626", "71046 26" or "71046-26": a code and the whole of its modifier, which can be looked up at once.
bool endsInWholeModifier(const QString& text)
{
    static const QRegularExpression codeAndModifier("^[^ -]{5}[ -]?[^ -]{2}$");
    return !text.startsWith("DR") && codeAndModifier.match(text).hasMatch();
}

/// The whole of it, where the first UTF-16 unit would be half of an emoji or of a rare Chinese character.
QString firstCharacter(const QString& text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    return text.left(characters.toNextBoundary());
}

bool isLookedUpAt(View view, qsizetype length)
{
    if (view == View::DRG)
        return length == 3;
    return length == 5 || (length == 6 && (view == View::DMEPOS || view == View::ASC));
}

} // namespace

CodeEntry::CodeEntry(const Desktop& desktop, const CurrentCode& current, const GridStack& grids)
    : MainPanel(desktop),
      grids_(grids),
      box_(named<CodeBox>("Text1(0)")),
      recent_(named<RecentCodes>("cmbNewCodes")),
      locate_(button("Command3", "Locate Code", [this] { locate(); })),
      find_(button("Command4", "Find", [this] { focusBox(); })),
      buttons_(new QStackedWidget)
{
    auto* place = new QGridLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{box_, recent_}) {
        control->setFont(largeFont());
        control->setFixedSize(control->fontMetrics().horizontalAdvance("G0000 WW") + pixels(480),
                              box_->sizeHint().height());
        place->addWidget(control, 0, 0);
    }
    recent_->hide();
    for (QPushButton* control : {find_, locate_}) {
        control->setFocusPolicy(Qt::NoFocus);
        buttons_->addWidget(control);
    }
    buttons_->setFixedSize(locate_->sizeHint().width() + pixels(120), box_->sizeHint().height());
    setContent(row({frame("CodeFrame", "Code", row({place, buttons_}))}));
    setFocusProxy(box_);

    connectBox();
    connectRecentCodes();
    for (const CodeSetId id : allCodeSets)
        grids_.grid(id).viewport()->installEventFilter(this);
    on(&current, &CurrentCode::moved, [this] { showCode(); });
    showCode();
}

void CodeEntry::connectBox()
{
    on(box_, &CodeBox::typed, [this] { lookUpTyping(); });
    on(box_, &CodeBox::emptied, [this] { refillEmptied(); });
    on(box_, &CodeBox::confirmed, [this] { confirm(); });
    on(box_, &CodeBox::cancelled, [this] { showCode(); });
    on(box_, &CodeBox::entered, [this] { buttons_->setCurrentWidget(locate_); });
    on(box_, &CodeBox::doubleClicked, [this] {
        if (state_.view() == View::RBRVS)
            chooseRecent();
    });
    onFocusLeft(box_, [this] { prompts_.attempt([this] { leave(); }); });
}

void CodeEntry::connectRecentCodes()
{
    on(recent_, &RecentCodes::typed, [this](const QString& code) {
        closeRecent();
        box_->setText(code);
        lookUpTyping();
    });
    on(recent_, &RecentCodes::picked, [this](const QString& code) {
        closeRecent();
        box_->setText(code);
        confirm();
    });
    on(recent_, &RecentCodes::overrun, [this] { refuseTyping(); });
    on(recent_, &RecentCodes::cancelled, [this] { closeRecent(); });
    on(&state_, &AppState::viewLeaving, [this] { closeRecent(); });
    onFocusLeft(recent_, [this] {
        if (!recent_->hasFocus())
            closeRecent();
    });
}

QString CodeEntry::shownCode() const
{
    return displayCode(state_.currentRecords(), shownSet());
}

bool CodeEntry::goTo(const QString& text)
{
    if (!LocateCode(state_.currentRecords(), shownSet(), text))
        return false;
    box_->setText(shownCode());
    if (state_.view() == View::RBRVS)
        recent_->AddRecentCode(box_->text());
    return true;
}

void CodeEntry::showCode()
{
    box_->setText(shownCode());
    if (box_->hasFocus())
        box_->selectAll();
}

void CodeEntry::focusBox()
{
    box_->setFocus();
    box_->selectAll();
}

void CodeEntry::lookUpTyping()
{
    if (state_.view() == View::OPPS)
        return;
    // The blank that may stay behind a code is not looked up. In the RBRVS view a blank alone asks for the
    // code last confirmed; elsewhere it is nothing, and the code stays.
    const QString typed = box_->text();
    QString text = readCode(typed);
    if (state_.view() != View::DRG)
        text = text.toUpper();
    if (text.isEmpty() && state_.view() != View::RBRVS)
        return showCode();
    if (text.isEmpty())
        text = typed;
    amendTyping(*box_, text);
    if (state_.view() == View::RBRVS)
        lookUpRbrvsTyping();
    else
        lookUpCompanionTyping();
}

void CodeEntry::lookUpRbrvsTyping()
{
    const QString text = box_->text().trimmed();
    const qsizetype beyondCode = text.size() - wholeCodeLength(text);
    if (box_->text() == " ") {
        goTo(strExchangeCodeRBRVS);
        showCode();
    } else if (text.size() > longestEntry) {
        amendTyping(*box_, firstCharacter(text));
    } else if ((beyondCode == 0 || beyondCode == 1 || endsInWholeModifier(text)) && !goTo(text)) {
        if (!text.startsWith("DR"))
            return refuseTyping();
        chooseRecent();
    }
}

void CodeEntry::lookUpCompanionTyping()
{
    const QString text = box_->text().trimmed();
    if (!isLookedUpAt(state_.view(), text.size()))
        return;
    if (!goTo(text)) {
        showCode();
        prompts_.tell(invalidCode);
    } else if (state_.view() == View::DRG) {
        box_->selectAll();
    } else {
        grids_.shown().setFocus();
    }
}

void CodeEntry::refuseTyping()
{
    showCode();
    prompts_.tell(reenterCode);
    const Value key = state_.currentRecords().value("CODEMOD");
    if (!key.isNull() && key.text().trimmed().isEmpty()) {
        prompts_.tell("An indexing error has occured. The RBRVS Velumo application will need to restart to "
                      "correct this problem.");
        Q_EMIT state_.exitRequested();
        return;
    }
    recent_->offer(shownCode());
}

/// A code that is put back is selected, so the next one can be typed straight over it.
void CodeEntry::refillEmptied()
{
    if (state_.view() == View::JCodes || state_.view() == View::DRG) {
        state_.currentRecords().setPosition(0);
        amendTyping(*box_, {});
    } else if (shownSet() != CodeSetId::RBRVS) {
        showCode();
    }
}

void CodeEntry::confirm()
{
    const View view = state_.view();
    if (view == View::OPPS)
        return;
    const bool found = goTo(box_->text());
    if (found && view == View::RBRVS)
        strExchangeCodeRBRVS = box_->text();
    if (!found) {
        showCode();
        prompts_.tell(invalidCode);
    }
    if (found || (view != View::ASC && view != View::DRG))
        grids_.shown().setFocus();
}

void CodeEntry::locate()
{
    if (!recent_->isHidden()) {
        box_->setText(recent_->currentText());
        closeRecent();
    }
    if (acceptEntry()) {
        grids_.shown().setFocus();
    } else if (shownSet() == CodeSetId::RBRVS) {
        showCode();
        prompts_.tell(
            "The code you have entered in either invalid or not found in this table. Please reenter "
            "a valid code");
    }
}

void CodeEntry::leave()
{
    const QWidget* focus = window()->focusWidget();
    if (!focus || focus == box_ || focus == recent_)
        return;
    buttons_->setCurrentWidget(find_);
    if (box_->text() == shownCode())
        return box_->setModified(false);
    if (focus == &grids_.shown()) {
        acceptEntry();
        return;
    }
    // These two go on with the code; any other control abandons it.
    if (focus->objectName() == "cmboCurrentView" || focus->objectName() == "Command2")
        goTo(box_->text());
    showCode();
}

bool CodeEntry::acceptEntry()
{
    if (box_->text().trimmed().isEmpty()) {
        showCode();
        return true;
    }
    if (goTo(box_->text()))
        return true;
    focusBox();
    if (state_.view() == View::DRG) {
        showCode();
        prompts_.tell("New DRG not found");
    }
    return false;
}

/// A click on the grid that ends an entry goes to the typed code, not to the row under the pointer.
bool CodeEntry::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        droppingClick_ = box_->isModified() && !box_->text().trimmed().isEmpty();
        if (droppingClick_) {
            // A code that is not found holds the user up only once.
            box_->setModified(false);
            prompts_.attempt([this] { acceptEntry(); });
        }
        return droppingClick_;
    case QEvent::MouseMove:
        return droppingClick_;
    case QEvent::MouseButtonRelease:
        return std::exchange(droppingClick_, false);
    default:
        return false;
    }
}

void CodeEntry::chooseRecent()
{
    showCode();
    recent_->offer(shownCode());
    Q_EMIT choosingRecent(true);
}

void CodeEntry::closeRecent()
{
    if (recent_->isHidden())
        return;
    if (window()->focusWidget() == recent_)
        box_->setFocus();
    else
        buttons_->setCurrentWidget(find_);
    recent_->hide();
    Q_EMIT choosingRecent(false);
}

} // namespace velumo
