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
    QString text;
    appendUnicode(text);
    return text;
}

void StringReader::appendUnicode(QString& text)
{
    constexpr qsizetype formatRunSize = 4;

    refill();
    const qsizetype end = text.size() + body_.u16();
    quint8 flags = body_.u8();
    qsizetype trailerSize = flags & Rich ? body_.u16() * formatRunSize : 0;
    if (flags & Phonetic)
        trailerSize += body_.u32();

    while (text.size() < end) {
        // Each continued piece says anew how wide its characters are.
        if (refill())
            flags = body_.u8();
        if (flags & Wide)
            text += QChar(body_.u16());
        else
            text += QLatin1StringView(body_.take(std::min(end - text.size(), body_.remaining())));
    }
    take(trailerSize);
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

void StringTable::read(ByteReader body, RecordReader& following)
{
    body.skip(4); // How often they are used.
    const qsizetype count = body.u32();
    StringReader strings(body, following);
    while (std::ssize(ends_) < count && !strings.atEnd()) {
        strings.appendUnicode(texts_);
        ends_.push_back(static_cast<quint32>(texts_.size()));
    }
}

QString StringTable::at(qsizetype index)
{
    // As long as a code with its modifier: a sheet of such cells costs each no more than a number's cell.
    constexpr qsizetype longestMadeAgain = 8;

    if (index < 0 || index >= std::ssize(ends_))
        throw DamagedData();
    const qsizetype start = index == 0 ? 0 : ends_[index - 1];
    const QStringView text = QStringView(texts_).sliced(start, ends_[index] - start);
    if (text.size() <= longestMadeAgain)
        return text.toString();
    auto [made, isNew] = made_.try_emplace(static_cast<quint32>(index));
    if (isNew)
        made->second = text.toString();
    return made->second;
}

} // namespace velumo::biff
