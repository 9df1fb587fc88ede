#include "formats/dbase_reader.h"

#include "formats/input_file.h"
#include "formats/numbers.h"
#include "formats/records.h"
#include "formats/text/encoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>

#include <shapefil.h>

namespace velumo {
namespace {

using Handle = std::unique_ptr<DBFInfo, decltype(&DBFClose)>;

constexpr char liveMark = ' ';
constexpr char deletedMark = '*';

bool beginsRecord(char mark)
{
    return mark == liveMark || mark == deletedMark;
}

/// Checks what shapelib takes on trust: the kind of file, and that it holds just the records that it counts.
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

/// shapelib puts an extension of its own on a path, and so may open a neighbour or nothing. It is given a
/// link.
Handle openExactly(const QString& path)
{
    const QTemporaryDir folder;
    const QString link = folder.filePath("table.dbf");
    if (!folder.isValid() || !QFile::link(QFileInfo(path).absoluteFilePath(), link))
        throw Error("The folder for temporary files cannot be written.");
    Handle handle(DBFOpen(QFile::encodeName(link).constData(), "rb"), DBFClose);
    if (!handle || DBFGetFieldCount(handle.get()) == 0)
        throw DamagedData();
    return handle;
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

class DbaseTable : public RowSource {
public:
    explicit DbaseTable(const QString& path) : path_(path), handle_(openExactly(path))
    {
        for (int i = 0; i < DBFGetFieldCount(handle_.get()); ++i) {
            std::array<char, XBASE_FLDNAME_LEN_READ + 1> name{};
            int width = 0;
            DBFGetFieldInfo(handle_.get(), i, name.data(), &width, nullptr);
            columns_.push_back({.name = decodeText(name.data()),
                                .type = columnType(DBFGetNativeFieldType(handle_.get(), i)),
                                .size = width});
        }
    }

    const Columns& columns() const override { return columns_; }

    bool next(Row& row) override
    {
        do {
            if (record_ + 1 >= DBFGetRecordCount(handle_.get()))
                return false;
        } while (DBFIsRecordDeleted(handle_.get(), ++record_));

        row.clear();
        for (const Column& column : columns_) {
            const char* text = DBFReadStringAttribute(handle_.get(), record_, static_cast<int>(row.size()));
            if (!text)
                throw FileError(path_, DamagedData().message());
            row.push_back(valueOf(decodeText(text), column.type));
        }
        return true;
    }

private:
    QString path_;
    Handle handle_;
    Columns columns_;
    int record_ = -1;
};

} // namespace

std::unique_ptr<RowSource> openDbase(const QString& path)
{
    const QByteArray content = readInputFile(path);
    try {
        checkLayout(content);
        return std::make_unique<DbaseTable>(path);
    } catch (const Error& error) {
        throw FileError(path, error.message());
    }
}

} // namespace velumo
