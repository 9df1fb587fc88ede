// The box into which a code is typed. It knows no codes; it tells what the user did.
#pragma once

#include <QLineEdit>

namespace velumo {

class CodeBox : public QLineEdit {
    Q_OBJECT

public:
    CodeBox();

Q_SIGNALS:
    /// Characters were typed or pasted.
    void typed();
    /// The last character was deleted.
    void emptied();
    void confirmed();
    void cancelled();
    void doubleClicked();
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool deleting_ = false;
};

/// Changes what the user is typing into a box, leaving the caret as far from the end as it was.
void amendTyping(QLineEdit& box, const QString& text);

} // namespace velumo
