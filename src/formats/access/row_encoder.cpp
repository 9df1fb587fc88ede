#include "formats/access/row_encoder.h"

#include "formats/access/sort_key.h"
#include "formats/numbers.h"
#include "formats/text/encoding.h"
#include "platform/error.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace velumo::jet {
namespace {

constexpr size_t maxRecordSize = 4060;
constexpr size_t maxKeySize = 510;
constexpr size_t maxInlineSize = 64;
constexpr size_t maxLongValueRowSize = 4076;
constexpr qsizetype maxCompressedLength = 512;
constexpr qsizetype maxMemoLength = 0x3FFFFFFF / 2;

std::optional<double> serialOf(const Value& value)
{
    if (value.isNumber())
        return value.number();
    const QString text = value.text();
    const QDate date = value.date();
    const QTime time = text.size() > 10 ? QTime::fromString(text.mid(11), Qt::ISODate) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Before day zero the days count backwards and the time of day still forwards.
    const double days = dayZero().daysTo(date);
    return days + std::copysign(time.msecsSinceStartOfDay() / 86'400'000.0, days);
}

std::optional<double> truthOf(const Value& value)
{
    if (value.isTrue())
        return 1;
    if (value.isNull() || value.number() ||
        value.text().trimmed().compare(u"false", Qt::CaseInsensitive) == 0)
        return 0;
    return std::nullopt;
}

std::optional<double> within(std::optional<double> number, double least, double most)
{
    return number && *number >= least && *number <= most ? number : std::nullopt;
}

template <typename T>
std::optional<double> fitting(std::optional<double> number)
{
    if (number && std::is_integral_v<T> && std::isfinite(*number))
        number = CLng(*number);
    return within(number, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
}

/// Writes a field's text or bytes, which take at most two bytes a character, and gives their size.
size_t encodeText(char* out, const Field& field, QStringView text, bool mayCompress)
{
    const auto narrow = [&](char* to) {
        bool fits = true;
        for (const QChar character : text) {
            fits &= character.unicode() - 1U < 0xFF;
            *to++ = static_cast<char>(character.unicode());
        }
        return fits;
    };
    if (field.type == Type::Binary || field.type == Type::LongBinary) {
        narrow(out);
        return text.size();
    }
    if (mayCompress && text.size() > 2 && text.size() <= maxCompressedLength && narrow(out + 2))
        return compressionMark.copy(out, 2) + text.size();
    if (!text.isEmpty())
        qToLittleEndian<quint16>(text.utf16(), text.size(), out);
    return 2 * text.size();
}

} // namespace

RowEncoder::RowEncoder(PageFile& file, const Table& table) : file_(file), table_(table)
{
    for (size_t i = 0; i < table.fields.size(); ++i) {
        fixedEnd_ += table.fields[i].fixedSize();
        if (table.fields[i].isLong())
            longValues_.try_emplace(i, file, longValueOwner);
    }
    // Room for the largest record that the fields could make, so that only its final size needs a check.
    record_.resize(fixedEnd_ + (table.fields.size() + 1) * (2 * maxTextLength + 4));
    store<quint16>(record_, 0, table.fields.size());
}

BytesView RowEncoder::record(const Row& row)
{
    std::fill(record_.begin() + sizeof(quint16), record_.begin() + fixedEnd_, 0);
    presence_.assign((row.size() + 7) / 8, 0);
    offsets_.clear();
    size_ = fixedEnd_;
    size_t fixedOffset = sizeof(quint16);
    for (size_t i = 0; i < row.size(); ++i) {
        const Field& field = table_.fields[i];
        bool present = !row[i].isNull();
        if (field.isVariable()) {
            offsets_.push_back(size_);
            if (present)
                appendVariable(i, row[i]);
        } else if (field.type == Type::YesNo) {
            present = numberFor(field, row[i]) != 0;
        } else {
            if (present)
                storeFixed(fixedOffset, field, row[i]);
            fixedOffset += field.fixedSize();
        }
        presence_[i / 8] |= static_cast<char>(present << i % 8);
    }

    const auto appendWord = [this](size_t word) {
        store<quint16>(record_, size_, word);
        size_ += sizeof(quint16);
    };
    if (!offsets_.empty()) {
        appendWord(size_);
        std::for_each(offsets_.rbegin(), offsets_.rend(), appendWord);
        appendWord(offsets_.size());
    }
    size_ += presence_.copy(record_.data() + size_, presence_.size());
    if (size_ > maxRecordSize)
        throw FileError(file_.path(), QString("A row of table %1 is too large for Access.").arg(table_.name));
    return {record_.data(), size_};
}

void RowEncoder::makeKey(Bytes& key, const Index& index, const Row& row) const
{
    key.clear();
    for (const size_t number : index.fields) {
        const Field& field = table_.fields[number];
        const Value& value = row[number];
        if (value.isNull() && field.type != Type::YesNo) {
            if (index.required)
                refuse(field, "a primary key cannot be Null");
            appendNullKey(key);
        } else if (!field.isVariable()) {
            appendNumberKey(key, field.type, numberFor(field, value));
        } else if (!appendTextKey(key, value.text())) {
            refuse(field,
                   QString("\"%1\" has a character that cannot be indexed").arg(cutText(value.text(), 40)));
        }
        if (key.size() > maxKeySize)
            refuse(field, "a value is too long to be indexed");
    }
}

void RowEncoder::refuse(const Field& field, const QString& reason) const
{
    throw FileError(file_.path(), QString("Table %1, column %2: %3.").arg(table_.name, field.name, reason));
}

double RowEncoder::numberFor(const Field& field, const Value& value) const
{
    const auto require = [&](std::optional<double> number, const char* kind) {
        if (!number)
            refuse(field, QString("\"%1\" is not %2").arg(cutText(value.text(), 40), kind));
        return *number;
    };
    switch (field.type) {
    case Type::YesNo:
        return require(truthOf(value), "yes or no");
    case Type::Integer:
        return require(fitting<qint16>(value.number()), "a number that fits an Integer");
    case Type::Long:
        return require(fitting<qint32>(value.number()), "a number that fits a Long Integer");
    case Type::Date:
        return require(within(serialOf(value), -657'434.99999, 2'958'465.99999),
                       "a date in the years 100 to 9999");
    default:
        return require(fitting<double>(value.number()), "a number");
    }
}

QString RowEncoder::textFor(const Field& field, const Value& value) const
{
    QString text = value.text();
    const qsizetype limit = field.isLong() ? maxMemoLength : field.maxLength;
    if (text.size() > limit)
        refuse(field, QString("\"%2\" is longer than %1 characters").arg(limit).arg(cutText(text, 40)));
    if (text.isEmpty() && !field.allowZeroLength)
        refuse(field, "an empty text is not allowed");
    // Its two bytes are the mark of a compressed text.
    if (!text.isEmpty() && text.at(0) == QChar::ByteOrderMark)
        refuse(field, "a text cannot begin with a byte order mark");
    return wellFormed(text);
}

void RowEncoder::storeFixed(size_t offset, const Field& field, const Value& value)
{
    const double number = numberFor(field, value);
    if (field.type == Type::Integer)
        store<qint16>(record_, offset, static_cast<qint16>(number));
    else if (field.type == Type::Long)
        store<qint32>(record_, offset, static_cast<qint32>(number));
    else
        store<double>(record_, offset, number);
}

void RowEncoder::appendVariable(size_t number, const Value& value)
{
    const Field& field = table_.fields[number];
    const QString text = textFor(field, value);
    if (field.isLong()) {
        Bytes content(2 * text.size(), 0);
        content.resize(encodeText(content.data(), field, text, !table_.system));
        appendLongValue(longValues_.at(number), content);
    } else {
        size_ += encodeText(record_.data() + size_, field, text, !table_.system);
    }
}

void RowEncoder::appendLongValue(RowPages& pages, BytesView content)
{
    quint32 flag = 0;
    RowId place = 0;
    if (content.size() <= maxInlineSize) {
        flag = longValueInline;
    } else if (content.size() <= maxLongValueRowSize) {
        flag = longValueInOneRow;
        place = pages.add(content);
    } else {
        place = writeChain(pages, content);
    }
    store<quint32>(record_, size_, flag | content.size());
    store<quint64>(record_, size_ + sizeof(quint32), place);
    size_ += longValueHeaderSize;
    if (flag == longValueInline)
        size_ += content.copy(record_.data() + size_, content.size());
}

RowId RowEncoder::writeChain(RowPages& pages, BytesView content)
{
    const PageNumber first = file_.allocate();
    for (PageNumber page = first; page != 0;) {
        const BytesView piece = content.substr(0, maxLongValueRowSize - sizeof(RowId));
        content.remove_prefix(piece.size());
        const PageNumber next = content.empty() ? 0 : file_.allocate();
        Bytes row;
        append<quint32>(row, rowId(next, 0));
        pages.addAlone(page, row.append(piece));
        page = next;
    }
    return rowId(first, 0);
}

} // namespace velumo::jet
