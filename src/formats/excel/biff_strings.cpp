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
    // As long as a code with its modifier: a sheet of such cells costs each no more than a number's cell.
    constexpr qsizetype longestShort = 8;

    body.skip(4); // How often they are used.
    const qsizetype count = body.u32();
    StringReader strings(body, following);
    while (std::ssize(entries_) < count && !strings.atEnd()) {
        const auto start = static_cast<quint32>(short_.size());
        strings.appendUnicode(short_);
        if (short_.size() - start <= longestShort) {
            entries_.push_back(static_cast<quint32>(short_.size()));
            continue;
        }
        entries_.push_back(isLong | static_cast<quint32>(long_.size()));
        long_.push_back({short_.sliced(start), start});
        short_.truncate(start);
    }
}

QString StringTable::at(qsizetype index) const
{
    if (index < 0 || index >= std::ssize(entries_))
        throw DamagedData();
    const quint32 entry = entries_[index];
    if (entry & isLong)
        return long_[entry & ~isLong].text;
    // A column of a few texts names them again and again: those named lately are shared, as a long one is.
    if (made_.empty())
        made_.resize(keptMade);
    Made& made = made_[static_cast<size_t>(index) % keptMade];
    if (made.index != index) {
        const quint32 start = index == 0 ? 0 : endOf(entries_[index - 1]);
        made = {index, QStringView(short_).sliced(start, entry - start).toString()};
    }
    return made.text;
}

} // namespace velumo::biff
