#include "ui/percentage_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velumo {
namespace {

/// Keys that move, select, delete or belong to the window put nothing into a box.
bool typesNothing(const QKeyEvent& event)
{
    const int key = event.key();
    return event.text().isEmpty() || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
           key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
           event.modifiers() == Qt::AltModifier || event.matches(QKeySequence::SelectAll);
}

class PercentageKeys : public QObject {
public:
    PercentageKeys(QLineEdit* box, Prompts& prompts, QWidget* afterEnter)
        : QObject(box), prompts_(prompts), afterEnter_(afterEnter)
    {}

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& press = *static_cast<QKeyEvent*>(event);
        if (afterEnter_ && (press.key() == Qt::Key_Return || press.key() == Qt::Key_Enter))
            afterEnter_->setFocus();
        else if (typesNothing(press) || QStringView(u"0123456789.-").contains(press.text().front()))
            return false;
        else
            prompts_.tell("The percentage increase/decrease amount must be numeric.  Please re-enter.");
        return true;
    }

    Prompts& prompts_;
    QWidget* afterEnter_;
};

} // namespace

void takePercentageKeys(QLineEdit* box, Prompts& prompts, QWidget* afterEnter)
{
    box->installEventFilter(new PercentageKeys(box, prompts, afterEnter));
}

} // namespace velumo
