#include "main_window/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace velumo {
namespace {

constexpr QColor ink(0x24, 0x45, 0x6B);
constexpr QColor blue(0x3B, 0x86, 0xC8);
constexpr QColor paleBlue(0xD9, 0xEA, 0xF8);
constexpr QColor amber(0xF4, 0xB1, 0x3E);
constexpr QColor green(0x3C, 0x9D, 0x6B);
constexpr QColor paper(0xFF, 0xFF, 0xFF);

/// Draws outlined shapes on a square of 32 units, in colour or in greys.
class Sketch {
public:
    static constexpr double side = 32;

    Sketch(QPainter& painter, bool greyed) : painter_(painter), greyed_(greyed) {}

    void box(const QRectF& area, QColor fill, double radius = 2)
    {
        use(ink, 1.4, shade(fill));
        painter_.drawRoundedRect(area, radius, radius);
    }
    /// Without an outline, and never greyed.
    void patch(const QRectF& area, const QBrush& fill, double radius)
    {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fill);
        painter_.drawRoundedRect(area, radius, radius);
    }
    void disc(QPointF centre, double radius, QColor fill)
    {
        use(ink, 1.4, shade(fill));
        painter_.drawEllipse(centre, radius, radius);
    }
    void shape(const QPolygonF& corners, QColor fill)
    {
        use(ink, 1.4, shade(fill));
        painter_.drawPolygon(corners);
    }
    void line(const QPolygonF& points, QColor colour = ink, double width = 1.4)
    {
        QPainterPath path;
        path.addPolygon(points);
        curve(path, colour, width);
    }
    void curve(const QPainterPath& path, QColor colour, double width)
    {
        use(colour, width, Qt::NoBrush);
        painter_.drawPath(path);
    }

private:
    QColor shade(QColor colour) const
    {
        const int grey = 140 + qGray(colour.rgb()) * 2 / 5;
        return greyed_ ? QColor(grey, grey, grey) : colour;
    }
    void use(QColor outline, double width, const QBrush& fill)
    {
        painter_.setPen(QPen(shade(outline), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setBrush(fill);
    }

    QPainter& painter_;
    bool greyed_;
};

/// Three rising bars, for the three parts of a fee, behind a "V" that is also a tick.
void drawProgram(Sketch& sketch)
{
    QLinearGradient ground(0, 0, Sketch::side, Sketch::side);
    ground.setColorAt(0, QColor(0x1B, 0x4F, 0x8F));
    ground.setColorAt(1, QColor(0x12, 0x8C, 0x8C));
    sketch.patch({0.6, 0.6, 30.8, 30.8}, ground, 5.8);
    for (const QRectF& bar :
         {QRectF(5.8, 18.6, 5.8, 7.6), QRectF(13.1, 13.4, 5.8, 12.8), QRectF(20.4, 8.3, 5.8, 17.9)})
        sketch.patch(bar, QColor(255, 255, 255, 56), 1);
    sketch.line({{8.6, 12.2}, {15, 22.4}, {24, 6.1}}, paper, 2.9);
}

void drawDisplay(Sketch& sketch)
{
    sketch.line({{16, 23}, {16, 28}}, ink, 3);
    sketch.line({{10, 28.5}, {22, 28.5}}, ink, 2);
    sketch.box({2.5, 4.5, 27, 19}, paper);
    sketch.box({2.5, 4.5, 27, 5}, blue, 1.5);
    sketch.line({{11.5, 10}, {11.5, 23}}, ink, 1);
    sketch.line({{20.5, 10}, {20.5, 23}}, ink, 1);
    sketch.line({{3, 16.5}, {29, 16.5}}, ink, 1);
}

void drawSettings(Sketch& sketch)
{
    for (const QPointF knob : {QPointF(11, 7), QPointF(22, 16), QPointF(14, 25)}) {
        sketch.line({{4, knob.y()}, {28, knob.y()}}, ink, 2);
        sketch.disc(knob, 3.4, knob.y() == 16 ? amber : blue);
    }
}

void drawList(Sketch& sketch, QColor marks)
{
    sketch.box({4.5, 3.5, 23, 25}, paper);
    for (const double y : {10, 16, 22}) {
        sketch.line({{9.5, y}, {10, y}}, marks, 4);
        sketch.line({{15, y}, {23, y}}, ink, 2);
    }
}

void drawTag(Sketch& sketch)
{
    sketch.shape({{3.5, 3.5}, {16, 3.5}, {29, 16.5}, {16.5, 29}, {3.5, 16}}, amber);
    sketch.disc({9.5, 9.5}, 2, paper);
    sketch.line({{13.5, 17}, {20.5, 17}}, ink, 2);
    sketch.line({{17, 13.5}, {17, 20.5}}, ink, 2);
}

void drawFind(Sketch& sketch)
{
    sketch.line({{20, 20}, {27.5, 27.5}}, ink, 4);
    sketch.disc({13.5, 13.5}, 10, blue);
    sketch.disc({13.5, 13.5}, 7.2, paleBlue);
}

void drawFees(Sketch& sketch)
{
    sketch.disc({16, 16}, 13, green);
    QPainterPath dollar({20, 12});
    dollar.cubicTo({19, 9}, {12, 9.2}, {12, 12.8});
    dollar.cubicTo({12, 16.6}, {20.2, 15}, {20.2, 19.2});
    dollar.cubicTo({20.2, 22.8}, {12.8, 23}, {11.7, 19.8});
    sketch.curve(dollar, paper, 2);
    sketch.line({{16, 7.5}, {16, 24.5}}, paper, 1.6);
}

void drawChart(Sketch& sketch)
{
    sketch.box({4.5, 17.5, 6, 11}, amber, 1);
    sketch.box({13.5, 4.5, 6, 24}, blue, 1);
    sketch.box({22.5, 11.5, 6, 17}, green, 1);
}

void drawPrinter(Sketch& sketch)
{
    sketch.box({8.5, 3.5, 15, 9}, paper, 1);
    sketch.box({2.5, 11.5, 27, 12}, blue, 2.5);
    sketch.box({8.5, 18.5, 15, 10}, paper, 1);
    sketch.line({{12, 22.5}, {20, 22.5}}, ink, 1);
    sketch.line({{12, 25.5}, {20, 25.5}}, ink, 1);
    sketch.line({{25, 15}, {25.3, 15}}, amber, 2.2);
}

void draw(Sketch& sketch, Picture picture)
{
    switch (picture) {
    case Picture::Program:
        return drawProgram(sketch);
    case Picture::Display:
        return drawDisplay(sketch);
    case Picture::Settings:
        return drawSettings(sketch);
    case Picture::TaggedCodes:
        return drawList(sketch, amber);
    case Picture::AllCodes:
        return drawList(sketch, blue);
    case Picture::Tag:
        return drawTag(sketch);
    case Picture::Find:
        return drawFind(sketch);
    case Picture::Fees:
        return drawFees(sketch);
    case Picture::Chart:
        return drawChart(sketch);
    case Picture::Printer:
        return drawPrinter(sketch);
    }
}

class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(Picture picture) : picture_(picture) {}

    QIconEngine* clone() const override { return new PictureEngine(picture_); }

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(area.topLeft());
        painter->scale(area.width() / Sketch::side, area.height() / Sketch::side);
        Sketch sketch(*painter, mode == QIcon::Disabled);
        draw(sketch, picture_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, drawn.rect(), mode, state);
        return drawn;
    }

private:
    Picture picture_;
};

} // namespace

QIcon iconOf(Picture picture)
{
    return QIcon(new PictureEngine(picture));
}

} // namespace velumo
