// The two encodings of text files: we write Windows-1252, and read that or UTF-8. And the rules that keep the
// characters of a text whole where it is cut, or written as UTF-16.
#pragma once

#include <QByteArray>
#include <QString>

namespace velumo {

/// Reads bytes as UTF-8 when they carry its mark, which is dropped, or are valid in it; else as Windows-1252.
QString decodeText(QByteArrayView bytes);

QString fromWindows1252(QByteArrayView bytes);

/// A character that the code page lacks becomes "?".
QByteArray toWindows1252(QStringView text);
/// Adds toWindows1252(text) to the end of a buffer.
void appendWindows1252(QByteArray& buffer, QStringView text);

/// The first `length` UTF-16 units of a text, or one fewer where the last of them would be the first half of
/// a surrogate pair, so that no cut leaves half a character.
QString cutText(const QString& text, qsizetype length);
QStringView cutText(QStringView text, qsizetype length);
/// The text with every lone half of a surrogate pair replaced by U+FFFD, so that a file written from it is
/// well-formed UTF-16. The length stays the same.
QString wellFormed(QString text);

} // namespace velumo
