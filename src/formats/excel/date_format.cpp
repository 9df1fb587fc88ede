#include "formats/excel/date_format.h"

#include "formats/numbers.h"
#include "formats/text/encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velumo {
namespace {

/// The longest text that a cell reads as. No date is written so long, and however long a pattern is, a cell
/// under it costs no more.
constexpr qsizetype longestText = 100;
constexpr int mostFractionDigits = 3;
constexpr qint64 secondsInDay = 86'400;
constexpr std::array<qint64, mostFractionDigits + 1> unitsInSecond{1, 10, 100, 1000};

constexpr std::array<QStringView, 12> monthNames{u"January",   u"February", u"March",    u"April",
                                                 u"May",       u"June",     u"July",     u"August",
                                                 u"September", u"October",  u"November", u"December"};
constexpr std::array<QStringView, 7> dayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                              u"Thursday", u"Friday", u"Saturday"};

/// A number over 10 to the power of 0 to mostFractionDigits, by a constant each, which costs a processor a
/// small part of a division by a number that it does not know beforehand.
qint64 overPowerOfTen(qint64 number, int power)
{
    switch (power) {
    case 0:
        return number;
    case 1:
        return number / 10;
    case 2:
        return number / 100;
    default:
        return number / 1000;
    }
}

struct CalendarDay {
    int year;
    int month;
    int day;
    int weekday; ///< 0 is a Sunday.
};

/// Counting from 1900, day 0 is shown as 0 January 1900 and day 60 as 29 February 1900, as a spreadsheet
/// shows them; the weekdays before 1 March 1900 follow that count, not the true calendar.
CalendarDay calendarDay(qint64 day, DateSystem system)
{
    const auto weekday = static_cast<int>((day + (system == DateSystem::From1900 ? 6 : 5)) % 7);
    if (system == DateSystem::From1900 && day == 0)
        return {1900, 1, 0, weekday};
    if (system == DateSystem::From1900 && day == 60)
        return {1900, 2, 29, weekday};
    // The days from 1 March of the year 0 of the proleptic Gregorian calendar, whose 400 years repeat; so
    // a day is found in a few divisions, where a calendar's object would cost as much as the cell's text.
    const qint64 fromMarch = day + (system == DateSystem::From1904 ? 695'361 : day < 60 ? 693'900 : 693'899);
    const qint64 ofEra = fromMarch % 146'097;
    const qint64 yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36'524 - ofEra / 146'096) / 365;
    const qint64 dayOfYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {static_cast<int>(fromMarch / 146'097 * 400 + yearOfEra + (month <= 2 ? 1 : 0)), month,
            static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1), weekday};
}

/// The text of a cell as it is put together, in one piece of memory that holds the longest text and the
/// longest part after it, so that a cell costs one allocation, its text's.
class ShownText {
public:
    qsizetype size() const { return size_; }

    void append(QStringView text)
    {
        // Most are a character or two, which a call to copy memory would cost many times over.
        for (const QChar unit : text)
            units_[size_++] = unit.unicode();
    }

    /// A number with zeros before it to the given width.
    void appendDigits(qint64 number, int width)
    {
        // Most are a month, a day or a time of day, in one or two digits.
        if (number < 100 && width <= 2) {
            if (number >= 10 || width == 2)
                units_[size_++] = static_cast<char16_t>(u'0' + number / 10);
            units_[size_++] = static_cast<char16_t>(u'0' + number % 10);
            return;
        }
        std::array<char16_t, 20> digits;
        auto first = digits.end();
        do {
            *--first = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        } while (number > 0);
        for (auto count = digits.end() - first; count < width; ++count)
            units_[size_++] = u'0';
        append(QStringView(first, digits.end() - first));
    }

    /// A name, or its first three letters.
    void appendName(QStringView name, bool abbreviated) { append(abbreviated ? name.first(3) : name); }

    /// One of the format's own texts, the given one of its parts.
    void appendText(size_t /*part*/, QStringView text) { append(text); }

    QString text() const { return cutText(QStringView(units_.data(), size_), longestText).toString(); }

private:
    std::array<char16_t, 2 * longestText + 20> units_; ///< Left uninitialised, as a cell's text is short.
    qsizetype size_ = 0;
};

/// Where the parts of a cell's text would fall, counted without the text, to tell whether one of the
/// format's own texts shows a text looked for within the longest text shown.
class FoundText {
public:
    /// Of each part, where the text looked for ends in it, or -1; and whether it is a digit from 1 to 9,
    /// which a number's code shows as its first digit unless the number is 0.
    FoundText(const std::vector<qsizetype>& ends, bool isDigitAboveZero)
        : ends_(ends), isDigitAboveZero_(isDigitAboveZero)
    {}

    qsizetype size() const { return size_; }
    bool isFound() const { return isFound_; }

    void append(QStringView text) { size_ += text.size(); }

    /// As ShownText writes it.
    void appendDigits(qint64 number, int width)
    {
        int count = 1;
        for (qint64 rest = number / 10; rest > 0; rest /= 10)
            ++count;
        const qsizetype first = size_ + std::max(count, width) - count;
        isFound_ = isFound_ || (isDigitAboveZero_ && number > 0 && first < longestText);
        size_ += std::max(count, width);
    }

    void appendName(QStringView name, bool abbreviated) { size_ += abbreviated ? 3 : name.size(); }

    void appendText(size_t part, QStringView text)
    {
        isFound_ = isFound_ || (ends_[part] >= 0 && size_ + ends_[part] <= longestText);
        size_ += text.size();
    }

private:
    const std::vector<qsizetype>& ends_;
    const bool isDigitAboveZero_;
    qsizetype size_ = 0;
    bool isFound_ = false;
};

} // namespace

std::optional<DateFormat> DateFormat::of(QStringView section)
{
    DateFormat format(section);
    if (!format.hasCode_ || format.hasDigitPlaceholder_)
        return std::nullopt;
    return format;
}

DateFormat::DateFormat(QStringView section)
{
    PatternPieces pieces(section);
    // How often a letter stands in a row, in either case, counting the one just read; the others are read
    // too.
    const auto letters = [&pieces](QChar letter) {
        const QStringView rest = pieces.rest();
        const auto same = std::ranges::find_if(rest, [letter](QChar c) { return c.toLower() != letter; });
        const qsizetype more = same - rest.begin();
        pieces.skip(more);
        return static_cast<int>(std::min<qsizetype>(1 + more, longestText));
    };

    for (auto piece = pieces.next(); piece && piece->text != u";"; piece = pieces.next()) {
        if (piece->kind == PatternPiece::Plain) {
            addText(piece->text);
            continue;
        }
        if (piece->kind == PatternPiece::Bracketed) { // Elapsed time, or a colour, condition or language.
            const QStringView inside = piece->text;
            if (isElapsedTime(inside)) {
                const QChar unit = inside.front().toLower();
                const Kind kind = unit == u'h'   ? Kind::ElapsedHours
                                  : unit == u'm' ? Kind::ElapsedMinutes
                                                 : Kind::ElapsedSeconds;
                add({kind, static_cast<int>(std::min<qsizetype>(inside.size(), 2))});
            }
            continue;
        }
        const QChar symbol = piece->text.front().toLower();
        switch (symbol.unicode()) {
        case u'@':
            break;
        case u'y':
            add({Kind::Year, letters(symbol)});
            break;
        case u'm':
            add({Kind::Month, letters(symbol)});
            break;
        case u'd':
            add({Kind::Day, letters(symbol)});
            break;
        case u'h':
            add({Kind::Hour, letters(symbol)});
            break;
        case u's':
            add({Kind::Second, letters(symbol)});
            break;
        case u'a': {
            const QStringView rest = pieces.rest();
            const qsizetype more = rest.startsWith(u"m/pm", Qt::CaseInsensitive) ? 4
                                   : rest.startsWith(u"/p", Qt::CaseInsensitive) ? 2
                                                                                 : 0;
            if (more == 0) {
                addText(piece->text);
                break;
            }
            const QStringView written(piece->text.data(), 1 + more);
            add({.kind = Kind::HalfOfDay, .width = static_cast<int>(written.indexOf(u'/')) + 1}, written);
            twelveHours_ = true;
            pieces.skip(more);
            break;
        }
        case u'.': {
            const bool afterSeconds = lastCode_ == Kind::Second || lastCode_ == Kind::ElapsedSeconds;
            addText(u".");
            if (afterSeconds && pieces.rest().startsWith(u'0')) {
                pieces.skip(1);
                const int places = std::min(letters(u'0'), mostFractionDigits);
                add({Kind::Fraction, places});
                fractionDigits_ = std::max(fractionDigits_, places);
            }
            break;
        }
        case u'0':
        case u'#':
        case u'?':
            hasDigitPlaceholder_ = true;
            addText(piece->text);
            break;
        default:
            addText(piece->text);
        }
    }

    // "m" and "mm" are minutes right after an hour or right before seconds, with only texts between. The
    // texts between two other parts are one part.
    const auto isKind = [this](size_t at, Kind first, Kind second) {
        return at < parts_.size() && (parts_[at].kind == first || parts_[at].kind == second);
    };
    for (size_t at = 0; at < parts_.size(); ++at) {
        if (parts_[at].kind != Kind::Month || parts_[at].width > 2)
            continue;
        const size_t before = at >= 1 && parts_[at - 1].kind == Kind::Text ? at - 2 : at - 1;
        const size_t after = at + 1 < parts_.size() && parts_[at + 1].kind == Kind::Text ? at + 2 : at + 1;
        if (isKind(before, Kind::Hour, Kind::ElapsedHours) ||
            isKind(after, Kind::Second, Kind::ElapsedSeconds))
            parts_[at].kind = Kind::Minute;
    }
    for (const Part& part : parts_) {
        const QStringView text = textOf(part);
        const qsizetype at =
            std::ranges::find_if(text, [](QChar c) { return c >= u'1' && c <= u'9'; }) - text.begin();
        digitEnds_.push_back(part.kind == Kind::Text && at < part.length ? at + 1 : -1);
    }
    showsTime_ = showsTime_ || std::ranges::any_of(parts_, [](const Part& part) {
                     return part.kind != Kind::Text && part.kind != Kind::Year && part.kind != Kind::Month &&
                            part.kind != Kind::Day;
                 });
}

void DateFormat::add(Part part, QStringView text)
{
    hasCode_ = true;
    lastCode_ = part.kind;
    if (pastLongest_) {
        // Not shown, but a time still tells that the day is not taken whole.
        showsTime_ =
            showsTime_ || (part.kind != Kind::Year && part.kind != Kind::Month && part.kind != Kind::Day);
        return;
    }
    pastLongest_ = leastShown_ >= longestText;
    part.start = static_cast<int>(texts_.size());
    part.length = static_cast<int>(text.size());
    texts_ += text;
    parts_.push_back(part);
    ++leastShown_;
}

void DateFormat::addText(QStringView text)
{
    if (text.isEmpty() || leastShown_ >= longestText)
        return;
    if (parts_.empty() || parts_.back().kind != Kind::Text)
        parts_.push_back({.kind = Kind::Text, .start = static_cast<int>(texts_.size())});
    Part& part = parts_.back();
    texts_ += text.first(std::min<qsizetype>(text.size(), longestText + 1 - part.length));
    const auto length = static_cast<int>(cutText(QStringView(texts_).sliced(part.start), longestText).size());
    texts_.truncate(part.start + length);
    leastShown_ += length - part.length;
    part.length = length;
}

std::optional<qint64> DateFormat::unitsOf(double days, DateSystem system) const
{
    const qint64 lastDay = system == DateSystem::From1900 ? 2'958'465 : 2'957'003;
    // Without a time, the day is not rounded up by the last bits of a number such as 45672.999995.
    const qint64 perSecond = unitsInSecond[showsTime_ ? fractionDigits_ : mostFractionDigits];
    const double units = std::round(days * secondsInDay * static_cast<double>(perSecond));
    if (!(units >= 0 && units < static_cast<double>((lastDay + 1) * secondsInDay * perSecond)))
        return std::nullopt;
    return static_cast<qint64>(units);
}

qint64 DateFormat::shownOf(qint64 units) const
{
    return showsTime_ ? units : overPowerOfTen(units, mostFractionDigits) / secondsInDay;
}

std::optional<qint64> DateFormat::shownOf(double days, DateSystem system) const
{
    const std::optional<qint64> units = unitsOf(days, system);
    return units ? std::optional(shownOf(*units)) : std::nullopt;
}

template <typename Text>
void DateFormat::put(Text& text, qint64 units, DateSystem system) const
{
    const int places = showsTime_ ? fractionDigits_ : mostFractionDigits;
    const qint64 seconds = overPowerOfTen(units, places);
    const qint64 fraction = units - seconds * unitsInSecond[places];
    const CalendarDay date = calendarDay(seconds / secondsInDay, system);
    const qint64 hour = seconds / 3600 % 24;
    for (size_t at = 0; at < parts_.size(); ++at) {
        if (text.size() >= longestText)
            break;
        const Part& part = parts_[at];
        const int width = std::min(part.width, 2);
        switch (part.kind) {
        case Kind::Text:
            text.appendText(at, textOf(part));
            break;
        case Kind::Year:
            text.appendDigits(part.width <= 2 ? date.year % 100 : date.year, part.width <= 2 ? 2 : 4);
            break;
        case Kind::Month:
            if (part.width <= 2)
                text.appendDigits(date.month, width);
            else if (part.width == 5)
                text.append(monthNames[date.month - 1].first(1));
            else
                text.appendName(monthNames[date.month - 1], part.width == 3);
            break;
        case Kind::Day:
            if (part.width <= 2)
                text.appendDigits(date.day, width);
            else
                text.appendName(dayNames[date.weekday], part.width == 3);
            break;
        case Kind::Hour:
            text.appendDigits(twelveHours_ ? (hour + 11) % 12 + 1 : hour, width);
            break;
        case Kind::Minute:
            text.appendDigits(seconds / 60 % 60, width);
            break;
        case Kind::Second:
            text.appendDigits(seconds % 60, width);
            break;
        case Kind::Fraction:
            text.appendDigits(overPowerOfTen(fraction, places - part.width), part.width);
            break;
        case Kind::HalfOfDay:
            text.append(hour < 12 ? textOf(part).first(part.width - 1) : textOf(part).sliced(part.width));
            break;
        case Kind::ElapsedHours:
            text.appendDigits(seconds / 3600, width);
            break;
        case Kind::ElapsedMinutes:
            text.appendDigits(seconds / 60, width);
            break;
        case Kind::ElapsedSeconds:
            text.appendDigits(seconds, width);
            break;
        }
    }
}

QString DateFormat::operator()(double days, DateSystem system) const
{
    const std::optional<qint64> units = unitsOf(days, system);
    if (!units)
        return QStringLiteral("#######");
    // A column of dates holds the same one in row after row: from the second, each shares the text of the
    // one before, and cells that each show another date cost no more for it.
    const Shown shown{shownOf(*units), system};
    if (shown == keptShown_)
        return keptText_;
    ShownText text;
    put(text, *units, system);
    QString made = text.text();
    if (std::exchange(lastShown_, shown) == shown) {
        keptShown_ = shown;
        keptText_ = made;
    }
    return made;
}

bool DateFormat::mayShow(QStringView text) const
{
    // Decided once for each text looked for, as a sheet looks for one in cell after cell.
    if (text != sought_) {
        sought_ = text.toString();
        // Its codes show digits, the names of months and days, the halves of the day in the letters written
        // and "#######". A text without a character of theirs, and without half of one, lies whole in one of
        // its texts, if anywhere, each text with a code before and after it.
        const auto isInNames = [](QChar c, const auto& names) {
            return std::ranges::any_of(
                names, [c](QStringView name) { return name.contains(c, Qt::CaseInsensitive); });
        };
        mayComeOfCodes_ = text.isEmpty() || std::ranges::any_of(text, [&](QChar c) {
                              return (c >= u'0' && c <= u'9') || c == u'#' || c.isSurrogate() ||
                                     QStringView(u"amp").contains(c, Qt::CaseInsensitive) ||
                                     isInNames(c, monthNames) || isInNames(c, dayNames);
                          });
        // Each code shows a character at least: where a text would end past the longest shown even after
        // codes so short, it is never shown.
        soughtEnds_.assign(parts_.size(), -1);
        isInTexts_ = false;
        qsizetype leastStart = 0;
        for (size_t at = 0; at < parts_.size(); ++at) {
            const Part& part = parts_[at];
            const qsizetype found =
                part.kind == Kind::Text ? textOf(part).indexOf(text, 0, Qt::CaseInsensitive) : -1;
            if (found >= 0 && leastStart + found + text.size() <= longestText)
                soughtEnds_[at] = found + text.size();
            isInTexts_ = isInTexts_ || soughtEnds_[at] >= 0;
            leastStart += part.kind == Kind::Text ? part.length : 1;
        }
    }
    return mayComeOfCodes_ || isInTexts_;
}

bool DateFormat::showsDigitAboveZero(double days, DateSystem system) const
{
    const std::optional<qint64> units = unitsOf(days, system);
    if (!units)
        return false;
    FoundText found(digitEnds_, true);
    put(found, *units, system);
    return found.isFound();
}

bool DateFormat::shows(double days, DateSystem system, QStringView text) const
{
    if (!mayShow(text))
        return false;
    if (mayComeOfCodes_)
        return (*this)(days, system).contains(text, Qt::CaseInsensitive);
    const std::optional<qint64> units = unitsOf(days, system);
    if (!units)
        return false;
    FoundText found(soughtEnds_, false);
    put(found, *units, system);
    return found.isFound();
}

} // namespace velumo
