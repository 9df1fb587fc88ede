// A box for one end of a code range.
#pragma once

#include <QLineEdit>

namespace velumo {

/// It takes any five characters of a code as the code box reads it, selects them when it is entered and pads
/// them when it is left.
class RangeBox : public QLineEdit {
public:
    explicit RangeBox(const QString& name);

    /// Fills the text up with leading zeros.
    void pad();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace velumo
