#include "formats/value.h"

#include "formats/numbers.h"

#include <algorithm>

namespace velumo {

QString Value::text() const
{
    if (const auto* string = std::get_if<QString>(&content_))
        return *string;
    if (const auto* real = std::get_if<double>(&content_))
        return numberText(*real);
    if (const auto* whole = std::get_if<qint64>(&content_))
        return QString::number(*whole);
    return {};
}

std::optional<double> Value::number() const
{
    if (const auto* real = std::get_if<double>(&content_))
        return *real;
    if (const auto* whole = std::get_if<qint64>(&content_))
        return static_cast<double>(*whole);
    if (const auto* string = std::get_if<QString>(&content_))
        return parseNumber(*string);
    return std::nullopt;
}

qint64 Value::integer() const
{
    if (const auto* whole = std::get_if<qint64>(&content_))
        return *whole;
    return static_cast<qint64>(std::clamp(CLng(number().value_or(0)), -9e18, 9e18));
}

bool Value::isTrue() const
{
    if (const auto value = number())
        return *value != 0;
    return text().trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

QDate Value::date() const
{
    return QDate::fromString(text().left(10), Qt::ISODate);
}

bool Value::operator==(const Value& other) const
{
    if (isNumber() && other.isNumber() && isInteger() != other.isInteger())
        return number() == other.number();
    return content_ == other.content_;
}

} // namespace velumo
