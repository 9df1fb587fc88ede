#include "schedules/manager_controls.h"

#include "formats/numbers.h"
#include "schedules/factor.h"
#include "ui/controls.h"
#include "ui/percentage_keys.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QScrollBar>

namespace velumo {

ChoiceList::ChoiceList()
{
    constexpr int shownCharacters = 40;
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(shownCharacters);
    setMaxVisibleItems(25);
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

void ChoiceList::showPopup()
{
    const int whole = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                      view()->verticalScrollBar()->sizeHint().width();
    view()->setMinimumWidth(std::min(whole, screen()->availableGeometry().width()));
    QComboBox::showPopup();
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
{
    takePercentageKeys(this, prompts, afterEnter);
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
