// The text that a workbook's cell shows of a number under a date or time format, such as "m/d/yyyy",
// "mmmm d, yyyy", "h:mm AM/PM" or "[h]:mm:ss".
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velumo {

/// Where a workbook counts its days from. From 1900, day 1 is 1 January 1900 and day 60 is the 29 February
/// 1900 that spreadsheets count although it never was; from 1904, day 0 is 1 January 1904.
enum class DateSystem { From1900, From1904 };

/// One section of a number format, parsed once, when it shows a date or a time: when it holds a code of a
/// date or a time and no digit placeholder ("0", "#" or "?") other than those of a fraction of the seconds.
/// Its letters that are no code, and those of a section that shows an amount, are shown as they stand.
///
/// "d", "m" and "y" are the day, month and year: "d" and "dd" the day's number, "ddd" and "dddd" its name,
/// "m" and "mm" the month's number, "mmm" its short name, "mmmm" its name and "mmmmm" its first letter, "yy"
/// two digits and "yyyy" four. "m" and "mm" are minutes after an hour or before seconds. "h", "s", "AM/PM"
/// and "A/P" are hours, seconds and the half of the day, "[h]", "[m]" and "[s]" the hours, minutes and
/// seconds that have elapsed in all, and ".0" to ".000" after the seconds their fraction. A text in double
/// quotation marks or after "\" is plain, "_" followed by a character is a blank, "*" followed by one fills
/// nothing, and any other part in square brackets, such as a colour or a language, is left out.
class DateFormat {
public:
    /// Nothing when the section shows neither a date nor a time. Of a whole pattern, its first section.
    static std::optional<DateFormat> of(QStringView section);

    /// A number of days, with the time of day as its fraction, as the format shows it: 45672.75 under
    /// "m/d/yyyy h:mm AM/PM" is "1/15/2025 6:00 PM". The time is rounded to the places of the seconds shown;
    /// a format that shows no time shows the day that the number falls in. A number before the first day or
    /// after 31 December 9999 is "#######", as a spreadsheet shows it.
    QString operator()(double days, DateSystem system) const;
    /// Whether what it shows of the number holds the text, in any case. A text that none of its codes can
    /// show, such as "XXXXXX", is looked for in its own texts where they fall, without the cell's text.
    bool shows(double days, DateSystem system, QStringView text) const;
    /// Whether what it shows of the number has a digit from 1 to 9, told without the text.
    bool showsDigitAboveZero(double days, DateSystem system) const;
    /// Whether what it shows of some number may hold the text, in any case; false only when it never does.
    bool mayShow(QStringView text) const;
    /// What its text of the number is made of: the units of the time shown, or the day when it shows no time.
    /// Two numbers of one show the same text; nothing of a number outside the days shown.
    std::optional<qint64> shownOf(double days, DateSystem system) const;

private:
    enum class Kind {
        Text,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        Fraction,
        HalfOfDay,
        ElapsedHours,
        ElapsedMinutes,
        ElapsedSeconds
    };

    /// A text is a piece of texts_, so that the parts of a format lie together and a cell is shown without
    /// following a pointer for each.
    struct Part {
        Kind kind;
        int width = 0; ///< How many letters stand for it; of a Fraction, its places; of a HalfOfDay, where
                       ///< the half after noon starts.
        int start = 0; ///< Of a Text; of a HalfOfDay, as written, such as "AM/PM".
        int length = 0;
    };

    explicit DateFormat(QStringView section);
    /// The number in the units of the time shown, or nothing when it falls outside the days shown.
    std::optional<qint64> unitsOf(double days, DateSystem system) const;
    qint64 shownOf(qint64 units) const;
    /// Puts the parts together in a text, or only counts where they fall.
    template <typename Text>
    void put(Text& text, qint64 units, DateSystem system) const;
    /// Keeps a code, with the text that it stands for as written, unless the longest text is shown before it.
    void add(Part part, QStringView text = {});
    void addText(QStringView text);
    QStringView textOf(const Part& part) const { return QStringView(texts_).sliced(part.start, part.length); }

    /// Only the parts that can be shown: each shows a character at least, and a text stops at 100 units.
    std::vector<Part> parts_;
    QString texts_;
    qsizetype leastShown_ = 0;
    bool pastLongest_ = false; ///< One part after the longest text is kept, to tell a minute from a month.
    std::optional<Kind> lastCode_;
    bool hasCode_ = false;
    bool hasDigitPlaceholder_ = false;
    bool showsTime_ = false;
    bool twelveHours_ = false;
    int fractionDigits_ = 0;

    /// What a text is made of: the units of the time shown, or the day when none is, and the count of days.
    struct Shown {
        qint64 units = -1;
        DateSystem system = DateSystem::From1900;
        bool operator==(const Shown&) const = default;
    };
    /// Of each part that is a text, where its first digit from 1 to 9 ends, or -1.
    std::vector<qsizetype> digitEnds_;
    /// Of the text last looked for, where it ends at the first in each part that is a text, or -1.
    mutable QString sought_;
    mutable std::vector<qsizetype> soughtEnds_;
    mutable bool mayComeOfCodes_ = false;
    mutable bool isInTexts_ = false;

    mutable Shown lastShown_;
    mutable Shown keptShown_;
    mutable QString keptText_;
};

} // namespace velumo
