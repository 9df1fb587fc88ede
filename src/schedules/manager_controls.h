// The controls that the schedule managers share.
#pragma once

#include "ui/prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velumo {

inline constexpr const char* fieldsCaption = "Source and Destination Fields";
inline constexpr const char* scheduleDestinationCaption = "Destination: RBRVS Table S1 - S5";
inline constexpr const char* taggedOnlyCaption = "Use Tagged Codes Only";

/// A drop-down list that can have no entry chosen. A long entry, such as one that names a locality, does not
/// widen its window: the list is cut short, and its open list shows the entries whole.
class ChoiceList : public QComboBox {
public:
    ChoiceList();

    void showPopup() override;

    /// Lists the entries with none of them chosen.
    void offer(const QStringList& entries);
    /// Also lets the user type an entry.
    void acceptTyping();
    /// The position of the entry shown; -1 for none, and for a typed text that is no entry.
    int chosen() const;
};

/// A short box for a number.
class FactorBox : public QLineEdit {
public:
    FactorBox();

    /// Entering or editing this box empties the other.
    void exclude(QLineEdit* other);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QLineEdit* excluded_ = nullptr;
};

/// Takes digits, the point and the minus sign, and answers any other character with a message.
class PercentageBox : public FactorBox {
public:
    /// Enter moves the focus to `afterEnter`; without one it is refused like a letter.
    explicit PercentageBox(Prompts& prompts, QWidget* afterEnter = nullptr);
};

/// Takes any text, and tells what is wrong with it when the user moves on.
class ConversionFactorBox : public FactorBox {
public:
    explicit ConversionFactorBox(Prompts& prompts);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString textWhenLeft_; ///< By the time of the check, entering the percentage box has emptied this one.
};

/// A percentage box between its caption and its "%", whose names are given.
QLayout* percentageRow(const QString& captionName, QLineEdit* box, const QString& signName);
/// The label for the name of the session that a manager writes.
QLabel* sessionLabel();

} // namespace velumo
