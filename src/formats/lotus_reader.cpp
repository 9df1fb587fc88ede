#include "formats/lotus_reader.h"

#include "formats/records.h"
#include "formats/sheet.h"
#include "formats/text/encoding.h"

#include <cmath>

namespace velumo {
namespace {

enum RecordType : quint16 {
    EndOfFile = 0x01,
    Integer = 0x0D,
    Number = 0x0E,
    Label = 0x0F,
    Formula = 0x10,
    FormulaText = 0x33,
    Password = 0x4B,
};

/// The opening record holds the version: 0x0406 is WK1, and the two before it have the same cells.
bool isWorksheet(QByteArrayView content)
{
    return content.size() >= 6 && content.startsWith(QByteArrayView("\0\0\2\0", 4)) && content[4] >= 4 &&
           content[4] <= 6 && content[5] == 4;
}

QString readText(ByteReader& body)
{
    const QByteArrayView bytes = body.take(body.remaining());
    const qsizetype end = bytes.indexOf('\0');
    if (end < 0)
        throw DamagedData();
    return fromWindows1252(bytes.first(end));
}

Value readValue(FileRecord& record)
{
    switch (record.type) {
    case Integer:
        return static_cast<qint16>(record.body.u16());
    case Label:
        return readText(record.body).mid(1); // The first character is the alignment.
    case FormulaText:
        return readText(record.body);
    default:
        // What is not finite stands for ERR, NA, or a text that follows in a record of its own.
        const double number = record.body.real();
        return std::isfinite(number) ? Value(number) : Value();
    }
}

SheetCell readCell(FileRecord& record)
{
    record.body.skip(1); // The display format.
    const quint16 column = record.body.u16();
    const quint16 row = record.body.u16();
    return {.row = row, .column = column, .look = 0, .value = readValue(record)};
}

SheetCells readCells(QByteArrayView content)
{
    if (!isWorksheet(content))
        throw Error("It is not a Lotus WK1 worksheet.");
    SheetCells cells;
    for (RecordReader records(content);;) {
        FileRecord record = records.next();
        switch (record.type) {
        case Integer:
        case Number:
        case Label:
        case Formula:
        case FormulaText:
            cells.add(readCell(record));
            break;
        case Password:
            throw Error("The worksheet is protected by a password.");
        case EndOfFile:
            if (record.body.remaining() != 0)
                throw DamagedData();
            return cells;
        default:
            break;
        }
    }
}

} // namespace

std::unique_ptr<SheetSource> openLotus(const QString& path)
{
    return openSheet(path, readCells);
}

} // namespace velumo
