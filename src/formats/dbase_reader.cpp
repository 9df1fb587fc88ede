#include "formats/dbase_reader.h"

#include "formats/input_file.h"
#include "formats/numbers.h"
#include "formats/records.h"
#include "formats/text/encoding.h"

#include <algorithm>

namespace velumo {
namespace {

constexpr char liveMark = ' ';
constexpr char deletedMark = '*';
constexpr qsizetype fileHeaderSize = 32;
constexpr qsizetype descriptorSize = 32;
constexpr qsizetype nameSize = 11;
constexpr char endOfDescriptors = '\r';

bool beginsRecord(char mark)
{
    return mark == liveMark || mark == deletedMark;
}

/// A name ends at a zero; one that fills its 11 bytes loses the blanks that pad it, but not its first letter.
QByteArrayView nameIn(QByteArrayView descriptor)
{
    QByteArrayView name = descriptor.first(nameSize);
    if (const qsizetype end = name.indexOf('\0'); end >= 0)
        return name.first(end);
    while (name.size() > 1 && name.back() == ' ')
        name.chop(1);
    return name;
}

/// A field's text ends at a zero, and loses the blanks around it.
QByteArrayView textIn(QByteArrayView field)
{
    if (const qsizetype end = field.indexOf('\0'); end >= 0)
        field = field.first(end);
    while (!field.empty() && field.front() == ' ')
        field = field.sliced(1);
    while (!field.empty() && field.back() == ' ')
        field.chop(1);
    return field;
}

/// ASCII reads alike in both encodings; decoding it took a third of the time of records of 2 bytes.
QString decodeField(QByteArrayView bytes)
{
    const bool isAscii =
        std::ranges::all_of(bytes, [](char byte) { return static_cast<uchar>(byte) < 0x80; });
    return isAscii ? QString::fromLatin1(bytes) : decodeText(bytes);
}

ColumnType columnType(char fieldType)
{
    switch (fieldType) {
    case 'C':
        return ColumnType::Text;
    case 'N':
    case 'F':
        return ColumnType::Double;
    case 'L':
        return ColumnType::YesNo;
    case 'D':
        return ColumnType::Date;
    case 'M':
        return ColumnType::Memo;
    default:
        throw DamagedData();
    }
}

/// A number field that holds no number, such as the stars of an overflow, stays text.
Value valueOf(const QString& text, ColumnType type)
{
    if (text.isEmpty() || type == ColumnType::Memo)
        return {};
    switch (type) {
    case ColumnType::Double:
        if (const auto number = parseNumber(text))
            return *number;
        return text;
    case ColumnType::YesNo:
        return text == u"?" ? Value() : Value(QStringView(u"TtYy").contains(text.front()) ? 1 : 0);
    case ColumnType::Date:
        if (const QDate date = QDate::fromString(text, u"yyyyMMdd"); date.isValid())
            return date;
        return {};
    default:
        return text;
    }
}

/// A field's descriptor: its name fills the first 11 bytes, and its type and width lie after it.
Column columnIn(QByteArrayView descriptor)
{
    constexpr qsizetype typeAt = 11;
    constexpr qsizetype widthAt = 16;
    return {.name = decodeText(nameIn(descriptor)),
            .type = columnType(descriptor[typeAt]),
            .size = static_cast<quint8>(descriptor[widthAt])};
}

/// What the header of a table gives. Each field's width is its column's size.
struct Header {
    quint32 recordCount = 0;
    qsizetype size = 0; ///< The records follow it.
    qsizetype recordSize = 0;
    Columns columns;
};

/// Reads the header once, checking the kind of file and that its fields fit in a record.
Header readHeader(QByteArrayView content)
{
    // dBASE III without and with memos, then the dBASE IV and FoxPro tables that differ only in their memos.
    if (!QByteArrayView("\x03\x83\x8B\xF5").contains(content.front()))
        throw Error("It is not a dBASE III table.");
    ByteReader bytes(content);
    bytes.skip(4);
    Header header;
    header.recordCount = bytes.u32();
    header.size = bytes.u16();
    header.recordSize = bytes.u16();
    if (header.recordSize == 0 || header.size < fileHeaderSize)
        throw DamagedData();

    // The descriptors fill the header after its first 32 bytes, up to the mark that ends them.
    ByteReader descriptors(ByteReader(content).take(header.size).sliced(fileHeaderSize));
    qsizetype recordSize = 1; // the mark
    while (descriptors.remaining() >= descriptorSize) {
        const QByteArrayView descriptor = descriptors.take(descriptorSize);
        if (descriptor.front() == endOfDescriptors)
            break;
        header.columns.push_back(columnIn(descriptor));
        recordSize += header.columns.back().size;
    }
    if (header.columns.empty() || recordSize > header.recordSize)
        throw DamagedData();
    return header;
}

/// Checks that the file holds just the records that its header counts.
void checkRecords(QByteArrayView content, const Header& header)
{
    ByteReader records(content);
    records.skip(header.size);
    for (quint32 i = 0; i < header.recordCount; ++i) {
        if (!beginsRecord(records.take(header.recordSize).front()))
            throw DamagedData();
    }
    if (records.remaining() >= header.recordSize && beginsRecord(records.take(1).front()))
        throw DamagedData();
}

/// Where a field lies in its record, whose first byte is the mark.
struct Field {
    qsizetype offset;
    qsizetype width;
};

/// Reads the records from the content that checkRecords() has passed, and never from the file again: a seek
/// and a read for each record made records of 2 bytes cost 12 to 15 times a text file of their size.
class DbaseTable : public RowSource {
public:
    DbaseTable(QByteArray content, Header header)
        : content_(std::move(content)),
          records_(content_),
          remaining_(header.recordCount),
          recordSize_(header.recordSize),
          columns_(std::move(header.columns))
    {
        qsizetype offset = 1;
        for (const Column& column : columns_) {
            fields_.push_back({.offset = offset, .width = column.size});
            offset += column.size;
        }
        records_.skip(header.size);
    }

    const Columns& columns() const override { return columns_; }

    bool next(Row& row) override
    {
        QByteArrayView record;
        do {
            if (remaining_ == 0)
                return false;
            --remaining_;
            record = records_.take(recordSize_);
        } while (record.front() == deletedMark);

        row.clear();
        for (size_t i = 0; i < fields_.size(); ++i) {
            const QByteArrayView field = record.sliced(fields_[i].offset, fields_[i].width);
            row.push_back(valueOf(decodeField(textIn(field)), columns_[i].type));
        }
        return true;
    }

private:
    QByteArray content_;
    ByteReader records_;
    quint32 remaining_;
    qsizetype recordSize_;
    Columns columns_;
    std::vector<Field> fields_;
};

} // namespace

std::unique_ptr<RowSource> openDbase(const QString& path)
{
    QByteArray content = readInputFile(path);
    try {
        Header header = readHeader(content);
        checkRecords(content, header);
        return std::make_unique<DbaseTable>(std::move(content), std::move(header));
    } catch (const Error& error) {
        throw FileError(path, error.message());
    }
}

} // namespace velumo
