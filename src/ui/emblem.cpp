#include "ui/emblem.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace velumo {

Emblem::Emblem(int side)
{
    setFixedSize(side, side);
}

void Emblem::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QApplication::windowIcon().paint(&painter, rect());
}

} // namespace velumo
