// A font for printing, with its measurements. Lengths are in tenths of a point, whatever the printer.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

namespace velumo {

inline constexpr double unitsPerPoint = 10;

class Typeface {
public:
    explicit Typeface(double points, QFont::Weight weight = QFont::Normal);

    const QFont& font() const { return font_; }
    double ascent() const { return metrics_.ascent(); }
    double lineHeight() const { return metrics_.height(); }
    double width(const QString& text) const { return metrics_.horizontalAdvance(text); }

    /// The text as lines no wider than the room. It breaks at blanks, and inside a word that is too long.
    QStringList wrap(const QString& text, double room) const;
    /// As many lines, but as nearly of one length as whole words allow.
    QStringList wrapEvenly(const QString& text, double room) const;

private:
    qsizetype fittingLength(const QString& text, double room) const;

    QFont font_;
    QFontMetricsF metrics_;
};

} // namespace velumo
