#include "main_window/code_box.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace velumo {

CodeBox::CodeBox()
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& now) {
        if (now.isEmpty())
            Q_EMIT emptied();
        else if (!deleting_)
            Q_EMIT typed();
    });
}

void CodeBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter ||
        (key == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)) {
        Q_EMIT confirmed();
    } else if (key == Qt::Key_Escape) {
        Q_EMIT cancelled();
    } else {
        const QScopedValueRollback deleting(deleting_, key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                                                           event->matches(QKeySequence::Cut));
        QLineEdit::keyPressEvent(event);
    }
}

void CodeBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another program or a menu does not interrupt a half-typed code.
    if (!isModified())
        selectAll();
    Q_EMIT entered();
}

void CodeBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        selectAll();
}

void CodeBox::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    Q_EMIT doubleClicked();
}

void amendTyping(QLineEdit& box, const QString& text)
{
    if (text == box.text())
        return;
    const auto fromEnd = box.text().size() - box.cursorPosition();
    box.setText(text);
    box.setCursorPosition(static_cast<int>(std::max<qsizetype>(text.size() - fromEnd, 0)));
    box.setModified(true);
}

} // namespace velumo
