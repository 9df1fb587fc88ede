// Text patterns with Access's meaning, which our connections also give to SQL's LIKE.
#pragma once

#include <QString>

#include <vector>

namespace velumo {

/// "*" is any text, "?" any character, "#" a digit, "[a-c]" one of a set and "[!a]" one outside it. All else
/// is plain, "%", "_" and an unmatched "[" included. Case does not count.
class LikePattern {
public:
    explicit LikePattern(QStringView pattern);

    bool matches(QStringView text) const;

private:
    struct Element {
        enum Kind { AnyText, Plain, InSet, OutsideSet } kind;
        char16_t plain = 0;
        std::vector<std::pair<char16_t, char16_t>> ranges;

        bool accepts(char16_t folded) const;
    };

    void addSet(QStringView members);

    std::vector<Element> elements_;
};

/// The pattern that matches just this text.
QString likeLiteral(QStringView text);

} // namespace velumo
