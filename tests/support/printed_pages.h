// Reading printed reports back, with poppler as the judge.
#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace velumo {

/// The lines of each page of a PDF file, without empty ones and with single blanks between the words.
QList<QStringList> pagesOf(const QString& pdf);

/// Clicks a window's button "print", sends the previewed report into a PDF file and gives its pages.
QList<QStringList> printedFrom(const QWidget& window);

} // namespace velumo
