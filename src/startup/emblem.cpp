#include "startup/emblem.h"

#include "main_window/icons.h"

#include <QPainter>

namespace velumo {

Emblem::Emblem(int side)
{
    setFixedSize(side, side);
}

void Emblem::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    iconOf(Picture::Program).paint(&painter, rect());
}

} // namespace velumo
