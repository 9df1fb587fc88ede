#include "formats/access/sort_key.h"

#include <QString>

#include <bit>
#include <vector>

namespace velumo::jet {
namespace {

constexpr char valueMark = 0x7F;
constexpr char sectionEnd = 1;
constexpr char noAccent = 2;

/// Texts are ordered by their letters, then by their accents, and last by the hyphens, apostrophes and
/// control characters that the first two comparisons skip.
struct Weight {
    quint16 letter = 0; ///< One byte or two.
    quint8 accent = 0;
    quint8 skipped = 0;
};

class Weights {
public:
    Weights()
    {
        addSigns();
        addLetters();
        addSkipped();
    }

    Weight operator[](QChar character) const
    {
        return character.unicode() < weights_.size() ? weights_[character.unicode()] : Weight{};
    }

private:
    void addSeries(QStringView characters, int first, int step)
    {
        for (qsizetype i = 0; i < characters.size(); ++i)
            weights_[characters[i].unicode()].letter = first + i * step;
    }

    void addEach(QStringView characters, std::initializer_list<quint16> letters)
    {
        for (size_t i = 0; i < letters.size(); ++i)
            weights_[characters[i].unicode()].letter = letters.begin()[i];
    }

    void addAccented(QStringView characters, QStringView bases, quint8 accent)
    {
        for (qsizetype i = 0; i < characters.size(); ++i)
            weights_[characters[i].unicode()] = {weights_[bases[i].unicode()].letter, accent};
    }

    void addSigns()
    {
        addEach(u" !\\]^_`", {0x07, 0x09, 0x29, 0x2A, 0x2B02, 0x2B03, 0x2B07});
        addSeries(u"\"#$%&()*,./:;?@", 0x0A, 2);
        addEach(u"[", {0x27});
        addSeries(u"+<=>", 0x2C, 2);
        addSeries(u"0123456789", 0x36, 2);
        addSeries(u"¹²³", 0x38, 2);
        addSeries(u"¼½¾", 0x3712, 4);
        addSeries(u"\u00A0\t\n\v\f\r", 0x0802, 1);
        addSeries(u"{|}~", 0x2B09, 2);
        addSeries(u"¡¦¨¯´¸¿", 0x2B10, 1);
        addSeries(u"‘’‚", 0x2B37, 1);
        addSeries(u"“”„", 0x2B3B, 1);
        addSeries(u"‹›", 0x2B46, 1);
        addSeries(u"¢£¤¥§©¬®°µ¶·", 0x34A6, 1);
        addSeries(u"†‡•", 0x34B3, 1);
        addEach(u"±«»×÷", {0x3304, 0x3305, 0x3307, 0x3309, 0x330A});
        addEach(u"˜…‰€™", {0x2B1C, 0x34B9, 0x34BA, 0x35A1, 0x6E04});
    }

    void addLetters()
    {
        addEach(u"abcdefghijklm",
                {0x4A, 0x4C, 0x4D, 0x4F, 0x51, 0x53, 0x55, 0x57, 0x59, 0x5B, 0x5C, 0x5E, 0x60});
        addEach(u"nopqrstuvwxyz",
                {0x62, 0x64, 0x66, 0x68, 0x69, 0x6B, 0x6D, 0x6F, 0x71, 0x73, 0x75, 0x76, 0x78});
        addEach(u"æœßþ", {0x4A51, 0x6451, 0x6B6B, 0x6D57});
        addAccented(u"ªºˆ", u"ao^", 0x03);
        addAccented(u"áéíóúý", u"aeiouy", 0x0E);
        addAccented(u"àèìòù", u"aeiou", 0x0F);
        addAccented(u"âêîôû", u"aeiou", 0x12);
        addAccented(u"äëïöüÿ", u"aeiouy", 0x13);
        addAccented(u"šž", u"sz", 0x14);
        addAccented(u"ãñõ", u"ano", 0x19);
        addAccented(u"å", u"a", 0x1A);
        addAccented(u"ç", u"c", 0x1C);
        addAccented(u"ø", u"o", 0x21);
        addAccented(u"ð", u"d", 0x68);
        addAccented(u"ƒ", u"f", 0x7B);
        for (char16_t capital = u'A'; capital <= u'Ž'; ++capital) {
            if (capital != u'İ')
                weights_[capital] = weights_[QChar::toLower(capital)];
        }
    }

    void addSkipped()
    {
        quint8 next = 3;
        for (char16_t control = 1; control < 0xA0; ++control) {
            if (QChar::category(control) == QChar::Other_Control && weights_[control].letter == 0)
                weights_[control].skipped = next++;
        }
        weights_[u'\''].skipped = 0x80;
        weights_[u'-'].skipped = 0x82;
        weights_[u'\u00AD'].skipped = 0x83;
        weights_[u'–'].skipped = 0x89;
        weights_[u'—'].skipped = 0x8B;
    }

    std::vector<Weight> weights_ = std::vector<Weight>(u'™' + 1);
};

} // namespace

bool appendTextKey(Bytes& key, QStringView text)
{
    static const Weights weights;
    text = text.left(maxTextLength);
    while (text.endsWith(u' '))
        text.chop(1);

    key += valueMark;
    Bytes accents;
    Bytes skipped;
    size_t position = 0;
    for (const QChar character : text) {
        const Weight weight = weights[character];
        if (weight.letter != 0) {
            if (weight.letter > 0xFF)
                key += static_cast<char>(weight.letter >> 8);
            key += static_cast<char>(weight.letter);
            if (weight.accent != 0) {
                accents.resize(position, noAccent);
                accents += static_cast<char>(weight.accent);
            }
            ++position;
        } else if (weight.skipped != 0) {
            appendBigEndian<quint16>(skipped, 0x8007 + 4 * position);
            skipped += {6, static_cast<char>(weight.skipped)};
        } else if (!character.isNull()) {
            return false;
        }
    }
    key += sectionEnd;
    key += accents;
    if (!skipped.empty())
        key.append(3, sectionEnd).append(skipped);
    key += '\0';
    return true;
}

void appendNumberKey(Bytes& key, Type type, double number)
{
    key += valueMark;
    if (type == Type::YesNo) {
        key += number != 0 ? '\0' : '\xFF';
    } else if (type == Type::Integer) {
        appendBigEndian<quint16>(key, static_cast<int>(number) + 0x8000);
    } else if (type == Type::Long) {
        appendBigEndian<quint32>(key, static_cast<qint64>(number) + 0x80000000);
    } else {
        const auto bits = std::bit_cast<quint64>(number);
        appendBigEndian<quint64>(key, number < 0 ? ~bits : bits | quint64{1} << 63);
    }
}

void appendNullKey(Bytes& key)
{
    key += '\0';
}

} // namespace velumo::jet
