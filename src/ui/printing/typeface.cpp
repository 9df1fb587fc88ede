#include "ui/printing/typeface.h"

#include <QApplication>
#include <QTextBoundaryFinder>

namespace velumo {
namespace {

/// Sized in pixels and unhinted, so that it measures the same on the screen, in the preview and on paper.
QFont printFont(double points, QFont::Weight weight)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(qRound(points * unitsPerPoint));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

Typeface::Typeface(double points, QFont::Weight weight) : font_(printFont(points, weight)), metrics_(font_) {}

QStringList Typeface::wrap(const QString& text, double room) const
{
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty() && width(rest) > room) {
        const qsizetype length = fittingLength(rest, room);
        lines += rest.left(length).trimmed();
        rest = rest.mid(length).trimmed();
    }
    if (!rest.isEmpty())
        lines += rest;
    return lines;
}

QStringList Typeface::wrapEvenly(const QString& text, double room) const
{
    QStringList lines = wrap(text, room);
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        // Hands words down for as long as that shortens the longer line of the two.
        for (qsizetype blank = lines[i - 1].lastIndexOf(' '); blank > 0;
             blank = lines[i - 1].lastIndexOf(' ')) {
            const QString lower = lines[i - 1].mid(blank + 1) + ' ' + lines[i];
            if (width(lower) >= width(lines[i - 1]))
                break;
            lines[i] = lower;
            lines[i - 1].truncate(blank);
        }
    }
    return lines;
}

/// How much of a text that is too wide goes on one line: whole words, else at least one character.
qsizetype Typeface::fittingLength(const QString& text, double room) const
{
    const auto fits = [&](qsizetype length) { return length > 0 && width(text.left(length)) <= room; };
    qsizetype length = 0;
    for (qsizetype blank = text.indexOf(' '); fits(blank); blank = text.indexOf(' ', blank + 1))
        length = blank;
    if (length > 0)
        return length;

    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    length = characters.toNextBoundary();
    while (fits(characters.toNextBoundary()))
        length = characters.position();
    return length;
}

} // namespace velumo
