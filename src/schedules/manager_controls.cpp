#include "schedules/manager_controls.h"

#include "formats/numbers.h"
#include "schedules/factor.h"
#include "ui/controls.h"

#include <QKeyEvent>

namespace velumo {
namespace {

/// Keys that move, select, delete or belong to the window put nothing into a box.
bool typesNothing(const QKeyEvent& event)
{
    const int key = event.key();
    return event.text().isEmpty() || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
           key == Qt::Key_Escape || event.modifiers() == Qt::AltModifier ||
           event.matches(QKeySequence::SelectAll);
}

} // namespace

ChoiceList::ChoiceList()
{
    setSizeAdjustPolicy(AdjustToContents);
    setMaxVisibleItems(25);
}

void ChoiceList::offer(const QStringList& entries)
{
    clear();
    addItems(entries);
    setCurrentIndex(-1);
}

void ChoiceList::acceptTyping()
{
    setEditable(true);
    setInsertPolicy(NoInsert);
}

int ChoiceList::chosen() const
{
    return currentText() == itemText(currentIndex()) ? currentIndex() : findText(currentText());
}

FactorBox::FactorBox()
{
    setFixedWidth(pixels(1200));
    setAlignment(Qt::AlignRight);
}

void FactorBox::exclude(QLineEdit* other)
{
    excluded_ = other;
    connect(this, &QLineEdit::textEdited, other, &QLineEdit::clear);
}

void FactorBox::focusInEvent(QFocusEvent* event)
{
    if (excluded_)
        excluded_->clear();
    QLineEdit::focusInEvent(event);
}

PercentageBox::PercentageBox(Prompts& prompts, QWidget* afterEnter)
    : prompts_(prompts), afterEnter_(afterEnter)
{}

void PercentageBox::keyPressEvent(QKeyEvent* event)
{
    if (afterEnter_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        afterEnter_->setFocus();
    else if (typesNothing(*event) || QStringView(u"0123456789.-").contains(event->text().front()))
        FactorBox::keyPressEvent(event);
    else
        prompts_.tell("The percentage increase/decrease amount must be numeric.  Please re-enter.");
}

ConversionFactorBox::ConversionFactorBox(Prompts& prompts)
{
    setMaxLength(8);
    onFocusLeft(this, [this, &prompts] {
        const qsizetype point = textWhenLeft_.indexOf('.');
        if (!parseNumber(textWhenLeft_))
            prompts.tell(notNumeric);
        else if (point >= 0 && textWhenLeft_.size() - point - 1 > 4)
            prompts.tell("Cannot exceed 4 numbers behind the decimal");
    });
}

void ConversionFactorBox::focusOutEvent(QFocusEvent* event)
{
    textWhenLeft_ = text();
    FactorBox::focusOutEvent(event);
}

QLayout* percentageRow(const QString& captionName, QLineEdit* box, const QString& signName)
{
    return row({label("Percentage increase / decrease of Source to Destination:", captionName), gap, box,
                label("%", signName)});
}

QLabel* sessionLabel()
{
    QLabel* name = label({}, "Label2");
    QFont font = name->font();
    font.setBold(true);
    name->setFont(font);
    return name;
}

} // namespace velumo
