#include "formats/excel/workbook_reader.h"

#include "formats/excel/biff.h"
#include "formats/excel/biff_strings.h"
#include "formats/excel/compound_file.h"
#include "formats/sheet.h"

#include <bit>
#include <cmath>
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

/// Reads the cells of one sheet from a workbook's records.
class WorkbookParser {
public:
    explicit WorkbookParser(QByteArrayView stream) : stream_(stream), records_(stream) {}

    SheetCells parse()
    {
        if (stream_.size() < 2 || !(records_.nextIs(Bof) || records_.nextIs(Bof4)))
            throw Error(notAWorkbook);
        FileRecord bof = records_.next();
        unicode_ = bof.body.u16() == version8 && bof.type == Bof;
        quint16 substream = bof.body.u16();
        if (substream == Globals) {
            records_ = RecordReader(stream_, readGlobals());
            substream = readSheetKind();
        }
        if (substream != Worksheet)
            throw Error("The active sheet is not a worksheet.");
        readSheet();
        return std::move(cells_);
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
                readSharedStrings(record.body);
            } else if (record.type == Window1 && !active) {
                record.body.skip(10); // Position, size and options.
                active = record.body.u16();
            }
        }
        if (active.value_or(0) >= sheets.size())
            throw DamagedData();
        return sheets[active.value_or(0)];
    }

    void readSharedStrings(ByteReader body)
    {
        body.skip(4); // How often they are used.
        const qsizetype count = body.u32();
        StringReader strings(body, records_);
        while (sharedStrings_.size() < count && !strings.atEnd())
            sharedStrings_ << strings.readUnicode();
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

    void readSheetRecord(FileRecord& record)
    {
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
                cells_.back().value = readString(record.body);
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
            record.body.skip(2); // The cell's format.
            cells_.push_back({row, column++, readValue(record.type, record.body)});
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
            if (const qsizetype index = body.u32(); index < sharedStrings_.size())
                return sharedStrings_.at(index);
            throw DamagedData();
        case BoolOrError: {
            const quint8 value = body.u8();
            return body.u8() ? errorText(value) : truthText(value);
        }
        default:
            return formulaResult(body.take(sizeof(double)));
        }
    }

    /// A result that is no number ends in two bytes of ones, and its first byte says what it is.
    Value formulaResult(QByteArrayView result)
    {
        enum Kind : char { TextFollows, Truth, Failure, EmptyText };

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
        case EmptyText:
            return {};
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
    QStringList sharedStrings_;
    SheetCells cells_;
    bool awaitsText_ = false; ///< The last cell is a formula whose text is still to come.
};

SheetCells readActiveSheet(QByteArrayView content)
{
    if (!isCompoundFile(content))
        return WorkbookParser(content).parse();
    if (const auto stream = readCompoundStream(content, {"Workbook", "Book", "WORKBOOK", "BOOK"}))
        return WorkbookParser(*stream).parse();
    throw Error(notAWorkbook);
}

} // namespace

std::unique_ptr<RowSource> openWorkbook(const QString& path)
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
