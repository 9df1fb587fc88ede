/*
 * Compiles a pattern once into a list of elements, then walks a text against that list one UTF-16
 * unit at a time. Pattern and text pass through the same case folding, so they can be compared
 * directly. The reverse helper brackets special characters so that a text can stand inside a
 * pattern as itself.
 */
#include "db/like.h"

#include <algorithm>

namespace velumo {
namespace {

char16_t fold(QChar symbol)
{
    const char16_t code = symbol.unicode();
    if (code < 0x80)
        return code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code;
    return symbol.toCaseFolded().unicode();
}

} // namespace

bool LikePattern::Element::accepts(char16_t folded) const
{
    if (kind == Plain)
        return folded == plain;
    const bool inSet = std::ranges::any_of(
        ranges, [folded](const auto& range) { return folded >= range.first && folded <= range.second; });
    // An OutsideSet without ranges accepts any character, which is how "?" is stored.
    return inSet == (kind == InSet);
}

LikePattern::LikePattern(QStringView pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar symbol = pattern[i];
        // An opening bracket without a later closing one gets -1 here and ends up as a plain
        // character.
        if (const qsizetype close = symbol == u'[' ? pattern.indexOf(u']', i) : -1; close >= 0) {
            addSet(pattern.mid(i + 1, close - i - 1));
            i = close;
        } else if (symbol == u'*') {
            elements_.push_back({Element::AnyText});
        } else if (symbol == u'?') {
            elements_.push_back({Element::OutsideSet});
        } else if (symbol == u'#') {
            addSet(u"0-9");
        } else {
            elements_.push_back({Element::Plain, fold(symbol)});
        }
    }
}

void LikePattern::addSet(QStringView members)
{
    // "[]" adds no element, so it takes up no text.
    if (members.isEmpty())
        return;
    // A lone "!" is a member, so "[!]" matches an exclamation mark.
    const bool negated = members.size() > 1 && members[0] == u'!';
    Element set{negated ? Element::OutsideSet : Element::InSet};
    for (qsizetype i = negated ? 1 : 0; i < members.size(); ++i) {
        const char16_t first = fold(members[i]);
        // A dash makes a range only with a member after it: "a-c" is one range, while "a-" is the
        // two members "a" and "-".
        if (i + 2 < members.size() && members[i + 1] == u'-')
            i += 2;
        set.ranges.emplace_back(first, fold(members[i]));
    }
    elements_.push_back(std::move(set));
}

bool LikePattern::matches(QStringView text) const
{
    // On a mismatch only the last "*" needs to take one more character.
    size_t element = 0;
    size_t afterStar = 0;
    qsizetype starEnd = -1;
    for (qsizetype position = 0; position < text.size();) {
        const bool more = element < elements_.size();
        if (more && elements_[element].kind == Element::AnyText) {
            afterStar = ++element;
            starEnd = position;
        } else if (more && elements_[element].accepts(fold(text[position]))) {
            ++element;
            ++position;
        } else if (starEnd >= 0) {
            // For "*ab" against "aab" the star first takes nothing, "b" fails on the second "a",
            // and the retry from position 1 succeeds.
            element = afterStar;
            position = ++starEnd;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be stars: "a*" matches "a".
    return std::all_of(elements_.begin() + element, elements_.end(),
                       [](const Element& rest) { return rest.kind == Element::AnyText; });
}

QString likeLiteral(QStringView text)
{
    QString pattern;
    // "5*" becomes "5[*]". A closing bracket needs no such care, being plain outside a set.
    for (const QChar symbol : text)
        pattern += QStringView(u"*?#[").contains(symbol) ? QString("[%1]").arg(symbol) : QString(symbol);
    return pattern;
}

} // namespace velumo
