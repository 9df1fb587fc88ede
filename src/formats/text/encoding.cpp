#include "formats/text/encoding.h"

#include <QStringDecoder>

#include <string_view>

namespace velumo {
namespace {

/// The code page is Latin-1 but for these 32 bytes. Its five unassigned ones stand for themselves.
constexpr char16_t firstSpecial = 0x80;
constexpr std::u16string_view specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specials.size() == 32);

bool isSpecial(char16_t code)
{
    return code >= firstSpecial && code < firstSpecial + specials.size();
}

char encode(char16_t code)
{
    if (code <= 0xFF && !isSpecial(code))
        return static_cast<char>(code);
    const size_t position = specials.find(code);
    return position == std::u16string_view::npos ? '?' : static_cast<char>(firstSpecial + position);
}

} // namespace

QString decodeText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF") ? text : fromWindows1252(bytes);
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (isSpecial(character.unicode()))
            character = specials[character.unicode() - firstSpecial];
    }
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    appendWindows1252(bytes, text);
    return bytes;
}

void appendWindows1252(QByteArray& buffer, QStringView text)
{
    const qsizetype start = buffer.size();
    buffer.resize(start + text.size());
    char* out = buffer.data() + start;
    for (const QChar character : text) {
        // The two halves of a surrogate pair are one character.
        if (!character.isLowSurrogate())
            *out++ = encode(character.unicode());
    }
    buffer.truncate(out - buffer.constData());
}

QString cutText(const QString& text, qsizetype length)
{
    return text.size() <= length ? text : cutText(QStringView(text), length).toString();
}

QStringView cutText(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    const bool splitsPair =
        length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate();
    return text.first(splitsPair ? length - 1 : length);
}

QString wellFormed(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace velumo
