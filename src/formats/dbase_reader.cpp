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

/// Checks the kind of file, and that it holds just the records that it counts.
void checkLayout(QByteArrayView content)
{
    // dBASE III without and with memos, then the dBASE IV and FoxPro tables that differ only in their memos.
    if (!QByteArrayView("\x03\x83\x8B\xF5").contains(content.front()))
        throw Error("It is not a dBASE III table.");
    ByteReader header(content);
    header.skip(4);
    const quint32 recordCount = header.u32();
    const quint16 headerSize = header.u16();
    const quint16 recordSize = header.u16();
    if (recordSize == 0)
        throw DamagedData();

    ByteReader records(content);
    records.skip(headerSize);
    for (quint32 i = 0; i < recordCount; ++i) {
        if (!beginsRecord(records.take(recordSize).front()))
            throw DamagedData();
    }
    if (records.remaining() >= recordSize && beginsRecord(records.take(1).front()))
        throw DamagedData();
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

/// Where a field lies in its record, whose first byte is the mark.
struct Field {
    qsizetype offset;
    qsizetype width;
};

/// Reads the records from the content that checkLayout() has passed, and never from the file again: a seek
/// and a read for each record made records of 2 bytes cost 12 to 15 times a text file of their size.
class DbaseTable : public RowSource {
public:
    explicit DbaseTable(QByteArray content) : content_(std::move(content)), records_(content_)
    {
        ByteReader header(content_);
        header.skip(4);
        remaining_ = header.u32();
        const quint16 headerSize = header.u16();
        recordSize_ = header.u16();

        // The descriptors fill the header after its first 32 bytes, up to the mark that ends them.
        if (headerSize < fileHeaderSize)
            throw DamagedData();
        ByteReader descriptors(QByteArrayView(content_).first(headerSize).sliced(fileHeaderSize));
        qsizetype offset = 1;
        while (descriptors.remaining() >= descriptorSize) {
            const QByteArrayView descriptor = descriptors.take(descriptorSize);
            if (descriptor.front() == endOfDescriptors)
                break;
            const auto width = static_cast<quint8>(descriptor[16]);
            columns_.push_back(
                {.name = decodeText(nameIn(descriptor)), .type = columnType(descriptor[11]), .size = width});
            fields_.push_back({.offset = offset, .width = width});
            offset += width;
        }
        if (fields_.empty() || offset > recordSize_)
            throw DamagedData();
        records_.skip(headerSize);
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
    quint32 remaining_ = 0;
    qsizetype recordSize_ = 0;
    std::vector<Field> fields_;
    Columns columns_;
};

} // namespace

std::unique_ptr<RowSource> openDbase(const QString& path)
{
    QByteArray content = readInputFile(path);
    try {
        checkLayout(content);
        return std::make_unique<DbaseTable>(std::move(content));
    } catch (const Error& error) {
        throw FileError(path, error.message());
    }
}

} // namespace velumo
