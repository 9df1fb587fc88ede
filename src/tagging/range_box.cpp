#include "tagging/range_box.h"

#include "ui/controls.h"

#include <QFocusEvent>

namespace velumo {
namespace {

constexpr int codeLength = 5;

} // namespace

RangeBox::RangeBox(const QString& name)
{
    setObjectName(name);
    setMaxLength(codeLength);
    setFixedWidth(pixels(1200));
    onFocusLeft(this, [this] { pad(); });
}

void RangeBox::pad()
{
    setText(text().rightJustified(codeLength, '0'));
}

void RangeBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The click that brings the focus has yet to place the cursor.
    QMetaObject::invokeMethod(this, &QLineEdit::selectAll,
                              event->reason() == Qt::MouseFocusReason ? Qt::QueuedConnection
                                                                      : Qt::DirectConnection);
}

} // namespace velumo
