#include "formats/excel/workbook_reader.h"

#include "formats/excel/biff.h"
#include "formats/excel/biff_strings.h"
#include "formats/excel/compound_file.h"
#include "formats/excel/date_format.h"
#include "formats/excel/formula_result.h"
#include "formats/numbers.h"
#include "formats/sheet.h"
#include "formats/text/encoding.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace velumo {
namespace {

using namespace biff;

constexpr auto notAWorkbook = "It is not an Excel 4.0 to 97-2003 workbook.";
constexpr auto hasPassword = "The workbook is protected by a password.";

double checkedNumber(double number)
{
    if (!std::isfinite(number))
        throw DamagedData();
    return number;
}

/// An RK number is 30 bits, of an integer or of the top of a double, that may count hundredths.
double rkNumber(quint32 rk)
{
    const double number =
        rk & 2 ? static_cast<qint32>(rk) >> 2 : std::bit_cast<double>(quint64{rk & ~3U} << 32);
    return checkedNumber(rk & 1 ? number / 100 : number);
}

QString truthText(quint8 value)
{
    return value ? "TRUE" : "FALSE";
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        return "#N/A";
    }
}

/// The number formats that a workbook names by their number alone.
QString builtInFormat(quint16 index)
{
    static const QHash<quint16, QString> formats{
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, R"("$"#,##0_);\("$"#,##0\))"},
        {6, R"("$"#,##0_);[Red]\("$"#,##0\))"},
        {7, R"("$"#,##0.00_);\("$"#,##0.00\))"},
        {8, R"("$"#,##0.00_);[Red]\("$"#,##0.00\))"},
        {9, "0%"},
        {10, "0.00%"},
        // As Excel shows them in the United States.
        {14, "m/d/yyyy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yyyy h:mm"},
        // The East Asian dates and times, which Excel shows in the language of its system.
        {27, "m/d/yyyy"},
        {28, "m/d/yyyy"},
        {29, "m/d/yyyy"},
        {30, "m/d/yy"},
        {31, "m/d/yyyy"},
        {32, "h:mm"},
        {33, "h:mm:ss"},
        {34, "m/d/yyyy"},
        {35, "m/d/yyyy"},
        {36, "m/d/yyyy"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {41, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))"},
        {42, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))"},
        {43, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))"},
        {44, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {50, "m/d/yyyy"},
        {51, "m/d/yyyy"},
        {52, "m/d/yyyy"},
        {53, "m/d/yyyy"},
        {54, "m/d/yyyy"},
        {55, "m/d/yyyy"},
        {56, "m/d/yyyy"},
        {57, "m/d/yyyy"},
        {58, "m/d/yyyy"},
    };
    // The others are General, fractions, exponents and text, which keep their numbers.
    return formats.value(index);
}

/// General, and the sections of fractions, exponents and texts, show a number in ways that a fee does not
/// come in; a cell under them keeps its number as stored. So does one under a section that shows no digit.
bool keepsNumber(QStringView section)
{
    QString bare;
    PatternPieces pieces(section);
    for (auto piece = pieces.next(); piece; piece = pieces.next()) {
        if (piece->kind == PatternPiece::Symbol)
            bare += piece->text.front().toLower();
    }
    return bare.isEmpty() || bare.contains(u"general") || bare.contains(u'/') || bare.contains(u'@') ||
           bare.contains(u"e+") || bare.contains(u"e-");
}

/// How the cells under one number format show their numbers. The section that a number falls in says
/// whether it is a date or a time, an amount with the places that it shows, or a number kept as stored.
class Showing {
public:
    explicit Showing(const QString& pattern) : number_(pattern)
    {
        for (const QStringView section : numberSections(pattern)) {
            std::optional<DateFormat> date = DateFormat::of(section);
            keepsAll_ = keepsAll_ && !date && keepsNumber(section);
            sections_.push_back({std::move(date), keepsNumber(section)});
        }
    }

    /// Whether every number under it stays as it is stored.
    bool keepsAll() const { return keepsAll_; }

    ShownValue operator()(double number, DateSystem dates) const
    {
        const auto [section, days] = sectionOf(number);
        if (section.date)
            return {(*section.date)(days, dates), true};
        return {section.keepsNumber ? number : number_.shown(number)};
    }

    /// Of a number that it shows as a date or a time, whether that has a digit from 1 to 9; nothing of an
    /// amount.
    std::optional<bool> hasDigitAboveZero(double number, DateSystem dates) const
    {
        const auto [section, days] = sectionOf(number);
        return section.date ? std::optional(section.date->showsDigitAboveZero(days, dates)) : std::nullopt;
    }

    /// Whether a number under it may show a text that holds the given one, in any case.
    bool mayShow(QStringView text) const
    {
        return std::ranges::any_of(sections_, [text](const Section& section) {
            return section.date && section.date->mayShow(text);
        });
    }

    /// Whether the number shows a text that holds the given one, in any case; an amount shows none.
    bool holds(double number, DateSystem dates, QStringView text) const
    {
        const auto [section, days] = sectionOf(number);
        return section.date && section.date->shows(days, dates, text);
    }

    /// Of a number, a key that it shares only with numbers of which it tells the same: those that a section
    /// shows as one date or time, or all those of a section that shows amounts or keeps them.
    quint64 keyOf(double number, DateSystem dates) const
    {
        const auto [section, days] = sectionOf(number);
        const quint64 ofSection = quint64{static_cast<size_t>(&section - sections_.data()) + 1} << 56;
        if (!section.date)
            return ofSection;
        // The units of a time shown run below 2^48, and "#######" is shown of what falls outside them.
        const std::optional<qint64> shown = section.date->shownOf(days, dates);
        return ofSection | (shown ? static_cast<quint64>(*shown) : (quint64{1} << 55));
    }

private:
    struct Section {
        std::optional<DateFormat> date;
        bool keepsNumber;
    };

    /// The section that a number falls in, and the days that a date of it shows: the section for the numbers
    /// below zero shows them without their sign.
    std::pair<const Section&, double> sectionOf(double number) const
    {
        const size_t at = std::min(number_.sectionOf(number), sections_.size() - 1);
        return {sections_[at], at == 1 && number < 0 ? -number : number};
    }

    NumberFormat number_;
    std::vector<Section> sections_;
    bool keepsAll_ = true;
};

/// The number formats of a workbook's cells.
class WorkbookLooks : public SheetLooks {
public:
    WorkbookLooks(std::vector<Showing> showings, DateSystem dates)
        : showings_(std::move(showings)), dates_(dates)
    {}

    ShownValue show(quint16 look, double number) override { return showings_[look - 1](number, dates_); }

private:
    std::optional<bool> tellHolds(quint16 look, double number, QStringView text) override
    {
        return showings_[look - 1].holds(number, dates_, text);
    }

    std::optional<bool> tellHasDigitAboveZero(quint16 look, double number) override
    {
        return showings_[look - 1].hasDigitAboveZero(number, dates_);
    }

    quint64 keyOf(quint16 look, double number) override { return showings_[look - 1].keyOf(number, dates_); }

    /// Decided once for each look, as a row asks again and again for the same text.
    bool mayHold(quint16 look, QStringView text) override
    {
        if (text != askedFor_) {
            askedFor_ = text.toString();
            mayShowIt_.assign(showings_.size(), std::nullopt);
        }
        std::optional<bool>& mayShowIt = mayShowIt_[look - 1];
        if (!mayShowIt)
            mayShowIt = showings_[look - 1].mayShow(text);
        return *mayShowIt;
    }

    std::vector<Showing> showings_;
    DateSystem dates_;
    QString askedFor_;
    std::vector<std::optional<bool>> mayShowIt_; ///< Of each look, whether it may show askedFor_.
};

/// Reads the cells of one sheet from a workbook's records.
class WorkbookParser {
public:
    explicit WorkbookParser(QByteArrayView stream) : stream_(stream), records_(stream) {}

    Sheet parse()
    {
        if (stream_.size() < 2 || !(records_.nextIs(Bof) || records_.nextIs(Bof4)))
            throw Error(notAWorkbook);
        FileRecord bof = records_.next();
        unicode_ = bof.body.u16() == version8 && bof.type == Bof;
        formatsInOrder_ = bof.type == Bof4;
        quint16 substream = bof.body.u16();
        if (substream == Globals) {
            records_ = RecordReader(stream_, readGlobals());
            substream = readSheetKind();
        }
        if (substream != Worksheet)
            throw Error("The active sheet is not a worksheet.");
        readSheet();
        return {std::move(cells_), std::make_unique<WorkbookLooks>(std::move(looks_), dates_)};
    }

private:
    /// Reads the shared strings and gives the position of the active sheet.
    quint32 readGlobals()
    {
        std::vector<quint32> sheets;
        std::optional<quint16> active;
        for (FileRecord record = records_.next(); record.type != Eof; record = records_.next()) {
            if (record.type == FilePassword) {
                throw Error(hasPassword);
            } else if (record.type == BoundSheet) {
                sheets.push_back(record.body.u32());
            } else if (record.type == SharedStrings) {
                sharedStrings_.read(record.body, records_);
            } else if (record.type == Window1 && !active) {
                record.body.skip(10); // Position, size and options.
                active = record.body.u16();
            } else {
                readStyle(record);
            }
        }
        if (active.value_or(0) >= sheets.size())
            throw DamagedData();
        return sheets[active.value_or(0)];
    }

    quint16 readSheetKind()
    {
        FileRecord bof = records_.next();
        if (bof.type != Bof)
            throw DamagedData();
        bof.body.skip(2); // The version, which only the first BOF tells truly.
        return bof.body.u16();
    }

    void readSheet()
    {
        // A chart on the sheet is a substream within it, with cell records of its own.
        for (int depth = 1; depth > 0;) {
            FileRecord record = records_.next();
            if (record.type == Bof || record.type == Bof4)
                ++depth;
            else if (record.type == Eof && record.body.remaining() != 0)
                throw DamagedData();
            else if (record.type == Eof)
                --depth;
            else if (depth == 1)
                readSheetRecord(record);
        }
        if (awaitsText_)
            throw DamagedData();
    }

    /// Takes a number format, a cell format that names one, or the day that dates count from.
    void readStyle(FileRecord& record)
    {
        switch (record.type) {
        case Dates1904:
            dates_ = record.body.u16() ? DateSystem::From1904 : DateSystem::From1900;
            break;
        case Xf:
            record.body.skip(2); // The font.
            cellFormats_.push_back(record.body.u16());
            break;
        case Xf4:
            record.body.skip(1);
            cellFormats_.push_back(record.body.u8());
            break;
        case Format4: {
            // Before Excel 5.0, formats are numbered by their order.
            const quint16 index = formatsInOrder_ ? static_cast<quint16>(formats_.size()) : record.body.u16();
            if (formatsInOrder_)
                record.body.skip(2);
            formats_.insert(index, unicode_ ? StringReader(record.body, records_).readUnicode()
                                            : fromWindows1252(record.body.take(record.body.u8())));
            break;
        }
        default:
            break;
        }
    }

    /// How a cell shows its number: 0 when its format keeps it as stored, else one of looks_ counted from 1.
    /// A number format is read once, however many cell formats name it, since a pattern may be long and a
    /// workbook hold many cell formats.
    quint16 lookOf(quint16 cellFormat, const Value& value)
    {
        if (!value.isNumber() || cellFormat >= cellFormats_.size())
            return 0;
        // Decided once for each cell format, which names its number format for good.
        if (cellFormat >= lookOfCellFormat_.size())
            lookOfCellFormat_.resize(cellFormats_.size());
        std::optional<quint16>& decided = lookOfCellFormat_[cellFormat];
        if (!decided)
            decided = lookOfFormat(cellFormats_[cellFormat]);
        return *decided;
    }

    quint16 lookOfFormat(quint16 index)
    {
        auto found = lookOf_.find(index);
        if (found == lookOf_.end()) {
            const QString pattern =
                formats_.contains(index) || formatsInOrder_ ? formats_.value(index) : builtInFormat(index);
            Showing showing(pattern);
            quint16 look = 0;
            if (!showing.keepsAll()) {
                if (looks_.size() == std::numeric_limits<quint16>::max())
                    throw DamagedData();
                looks_.push_back(std::move(showing));
                look = static_cast<quint16>(looks_.size());
            }
            found = lookOf_.emplace(index, look).first;
        }
        return found->second;
    }

    void readSheetRecord(FileRecord& record)
    {
        readStyle(record); // Excel 4.0 keeps them with the cells.
        switch (record.type) {
        case Number:
        case Rk:
        case Label:
        case RichLabel:
        case SharedLabel:
        case BoolOrError:
        case Formula:
        case Formula4:
        case MultipleRk:
            readCells(record);
            break;
        case FormulaText:
            if (std::exchange(awaitsText_, false))
                cells_.last().value = readString(record.body);
            break;
        case FilePassword:
            throw Error(hasPassword);
        default:
            break;
        }
    }

    void readCells(FileRecord& record)
    {
        constexpr qsizetype lastColumnSize = 2;

        if (awaitsText_)
            throw DamagedData();
        const quint16 row = record.body.u16();
        quint16 column = record.body.u16();
        do {
            const quint16 cellFormat = record.body.u16();
            Value value = readValue(record.type, record.body);
            const quint16 look = lookOf(cellFormat, value);
            cells_.add({row, column++, look, std::move(value)});
        } while (record.type == MultipleRk && record.body.remaining() > lastColumnSize);
    }

    Value readValue(quint16 type, ByteReader& body)
    {
        switch (type) {
        case Number:
            return checkedNumber(body.real());
        case Rk:
        case MultipleRk:
            return rkNumber(body.u32());
        case Label:
        case RichLabel:
            return readString(body);
        case SharedLabel:
            return sharedStrings_.at(body.u32());
        case BoolOrError: {
            const quint8 value = body.u8();
            return body.u8() ? errorText(value) : truthText(value);
        }
        default:
            return formulaResult(type, body);
        }
    }

    /// A result that is no number ends in two bytes of ones, and its first byte says what it is.
    Value formulaResult(quint16 type, ByteReader& body)
    {
        enum Kind : char { TextFollows, Truth, Failure, EmptyText };

        const QByteArrayView result = body.take(sizeof(double));
        if (!result.endsWith("\xFF\xFF"))
            return checkedNumber(ByteReader(result).real());
        switch (result[0]) {
        case TextFollows:
            awaitsText_ = true;
            return {};
        case Truth:
            return truthText(result[2]);
        case Failure:
            return errorText(result[2]);
        case EmptyText: {
            // A program that writes formulas without calculating them marks their results so.
            body.skip(std::min<qsizetype>(body.remaining(), type == Formula4 ? 2 : 6)); // Options.
            const Biff version = type == Formula4 ? Biff::Excel4 : unicode_ ? Biff::Excel97 : Biff::Excel5;
            return givesNoText(body, version) ? Value(formulaWithoutResult) : Value();
        }
        default:
            throw DamagedData();
        }
    }

    QString readString(ByteReader body)
    {
        StringReader strings(body, records_);
        return unicode_ ? strings.readUnicode() : strings.readBytes();
    }

    QByteArrayView stream_;
    RecordReader records_;
    bool unicode_ = false;
    bool formatsInOrder_ = false;
    StringTable sharedStrings_;
    QHash<quint16, QString> formats_;
    std::vector<quint16> cellFormats_;            ///< The number format of each cell format.
    std::unordered_map<quint16, quint16> lookOf_; ///< By the number of the format.
    std::vector<std::optional<quint16>> lookOfCellFormat_;
    std::vector<Showing> looks_;
    DateSystem dates_ = DateSystem::From1900;
    SheetCells cells_;
    bool awaitsText_ = false; ///< The last cell is a formula whose text is still to come.
};

Sheet readActiveSheet(QByteArrayView content)
{
    if (!isCompoundFile(content))
        return WorkbookParser(content).parse();
    if (const auto stream = readCompoundStream(content, {"Workbook", "Book", "WORKBOOK", "BOOK"}))
        return WorkbookParser(*stream).parse();
    throw Error(notAWorkbook);
}

} // namespace

std::unique_ptr<SheetSource> openWorkbook(const QString& path)
{
    return openSheet(path, readActiveSheet);
}

QStringList workbookHeadings(const QString& path)
{
    const auto sheet = openWorkbook(path);
    QStringList headings;
    for (const Column& column : sheet->columns())
        headings << column.name;
    return headings;
}

} // namespace velumo
