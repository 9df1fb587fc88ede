/*
 * Turns a column's description and the raw bytes of its fields into this program's Column and
 * Value. columnOf and storedValue switch on the same col_type and have to agree: a type that
 * neither names becomes a Memo column there and hexadecimal text here. Memos and long binary
 * values are fetched through file.longValue before they are decoded.
 */
#include "formats/access/stored_value.h"

#include <QTime>
#include <QUuid>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velumo::jet {
namespace {

constexpr int secondsInDay = 86'400;

// An infinity or a NaN becomes an empty Value.
Value finite(double number)
{
    return std::isfinite(number) ? Value(number) : Value();
}

/// The number that was typed: 1.1 and not 1.10000002384.
double widen(float number)
{
    char digits[32];
    // The shortest digits that give the float back are read again as a double. If they could not
    // be parsed, the plain conversion would remain.
    double wide = number;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), number).ptr, wide);
    return wide;
}

Value dateOf(const File& file, double serial)
{
    // NaN fails both comparisons, so it is refused here, before the day count is cast to an
    // integer.
    file.require(serial > -657'435 && serial < 2'958'466);
    double days = 0;
    // The fraction counts forward from midnight even before day zero: -1.25 is 06:00 on day -1.
    // Rounding can reach 86400 seconds, which the next line carries into the following day.
    const auto seconds = std::lround(std::abs(std::modf(serial, &days)) * secondsInDay);
    const QDate date = dayZero().addDays(static_cast<qint64>(days) + seconds / secondsInDay);
    if (seconds % secondsInDay == 0)
        return date;
    return QString(date.toString(Qt::ISODate) + ' ' + QTime(0, 0).addSecs(seconds).toString(Qt::ISODate));
}

/// A sign byte, then four words from the most significant down.
double decimalOf(const File& file, BytesView bytes, int scale)
{
    // The words form one 128-bit integer: 0, 0, 0 and 12345 with scale 2 give 123.45.
    long double digits = 0;
    for (size_t word = 0; word < 4; ++word)
        digits = digits * 0x1p32L + file.read<quint32>(bytes, 1 + 4 * word);
    const double magnitude = static_cast<double>(digits) / std::pow(10.0, scale);
    return bytes.front() != 0 ? -magnitude : magnitude;
}

QString guidOf(const File& file, BytesView bytes)
{
    // The first three groups are stored as little-endian numbers, while fromRfc4122 expects
    // big-endian ones: 33 22 11 00 becomes 00112233. The last eight bytes keep their order.
    Bytes ordered;
    appendBigEndian<quint32>(ordered, file.read<quint32>(bytes));
    appendBigEndian<quint16>(ordered, file.read<quint16>(bytes, 4));
    appendBigEndian<quint16>(ordered, file.read<quint16>(bytes, 6));
    append<quint64>(ordered, file.read<quint64>(bytes, 8));
    return QUuid::fromRfc4122(QByteArray::fromStdString(ordered)).toString().toUpper();
}

QString hexOf(BytesView bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), bytes.size()).toHex().toUpper());
}

} // namespace

Column columnOf(const File& file, const MdbColumn& column)
{
    const QString name = QString::fromUtf8(column.name);
    file.require(!name.isEmpty());
    switch (static_cast<Type>(column.col_type)) {
    case Type::YesNo:
        return {name, ColumnType::YesNo};
    case Type::Byte:
    case Type::Integer:
        return {name, ColumnType::Integer};
    case Type::Long:
        return {name, ColumnType::Long};
    case Type::Currency:
    case Type::Single:
    case Type::Double:
    case Type::Decimal:
        return {name, ColumnType::Double};
    case Type::Date:
        return {name, ColumnType::Date};
    case Type::Text:
        // col_size is in bytes: 100 means 50 characters, or 100 in Jet 3. A size of 0 becomes 1.
        return {name, ColumnType::Text,
                std::clamp(column.col_size / (file.isJet3() ? 1 : 2), 1, maxTextLength)};
    // 32 digits, four hyphens and the two braces that guidOf leaves in place.
    case Type::Guid:
        return {name, ColumnType::Text, 38};
    default:
        return {name, ColumnType::Memo};
    }
}

Value storedValue(File& file, const MdbColumn& column, BytesView bytes, File::LongValueReads& longValues)
{
    switch (static_cast<Type>(column.col_type)) {
    case Type::Byte:
        return file.read<quint8>(bytes);
    case Type::Integer:
        return file.read<qint16>(bytes);
    case Type::Long:
        return file.read<qint32>(bytes);
    case Type::Currency:
        // Stored as a count of ten-thousandths: 12345 is 1.2345.
        return static_cast<double>(file.read<qint64>(bytes)) / 10'000;
    case Type::Single:
        return finite(widen(file.read<float>(bytes)));
    case Type::Double:
        return finite(file.read<double>(bytes));
    case Type::Decimal:
        // libmdb has the names of the scale and the precision the wrong way round.
        return decimalOf(file, bytes, column.col_prec);
    case Type::Date:
        return dateOf(file, file.read<double>(bytes));
    case Type::Text:
        return file.text(bytes);
    case Type::Memo:
        return file.text(file.longValue(bytes, longValues));
    case Type::Guid:
        return guidOf(file, bytes);
    case Type::LongBinary:
        return hexOf(file.longValue(bytes, longValues));
    default:
        return hexOf(bytes);
    }
}

} // namespace velumo::jet
