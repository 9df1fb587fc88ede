#include "formats/excel/biff_strings.h"

#include "formats/excel/biff.h"
#include "formats/text/encoding.h"

#include <algorithm>

namespace velumo::biff {

bool StringReader::atEnd() const
{
    return body_.remaining() == 0 && !following_.nextIs(Continue);
}

QString StringReader::readBytes()
{
    return fromWindows1252(take(body_.u16()));
}

QString StringReader::readUnicode()
{
    constexpr qsizetype formatRunSize = 4;

    refill();
    const quint16 length = body_.u16();
    quint8 flags = body_.u8();
    qsizetype trailerSize = flags & Rich ? body_.u16() * formatRunSize : 0;
    if (flags & Phonetic)
        trailerSize += body_.u32();

    QString text;
    while (text.size() < length) {
        // Each continued piece says anew how wide its characters are.
        if (refill())
            flags = body_.u8();
        if (flags & Wide)
            text += QChar(body_.u16());
        else
            text += QLatin1StringView(body_.take(std::min(length - text.size(), body_.remaining())));
    }
    take(trailerSize);
    return text;
}

bool StringReader::refill()
{
    if (body_.remaining() > 0)
        return false;
    if (atEnd())
        throw DamagedData();
    body_ = following_.next().body;
    return true;
}

QByteArray StringReader::take(qsizetype count)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        refill();
        bytes.append(body_.take(std::min(count - bytes.size(), body_.remaining())));
    }
    return bytes;
}

} // namespace velumo::biff
