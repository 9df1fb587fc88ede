#include "startup/emblem.h"

#include <QPainter>

#include <array>

namespace velumo {

Emblem::Emblem(int side)
{
    setFixedSize(side, side);
}

void Emblem::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, 100, 100);
    painter.setPen(Qt::NoPen);

    QLinearGradient ground(0, 0, 100, 100);
    ground.setColorAt(0, QColor(0x1B, 0x4F, 0x8F));
    ground.setColorAt(1, QColor(0x12, 0x8C, 0x8C));
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);

    painter.setBrush(QColor(255, 255, 255, 56));
    for (const QRectF& bar : {QRectF(18, 58, 18, 24), QRectF(41, 42, 18, 40), QRectF(64, 26, 18, 56)})
        painter.drawRoundedRect(bar, 3, 3);

    painter.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const std::array stroke{QPointF(27, 38), QPointF(47, 70), QPointF(75, 19)};
    painter.drawPolyline(stroke.data(), stroke.size());
}

} // namespace velumo
