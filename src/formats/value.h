// One cell of a table, in the database or in a file: Null, a whole number, a real number or a text.
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace velumo {

/// Yes/no is the whole number 1 or 0. A date is the text "yyyy-MM-dd", followed by " hh:mm:ss" when it
/// has a time of day.
class Value {
public:
    Value() = default;
    Value(int number) : content_(qint64{number}) {}
    Value(qint64 number) : content_(number) {}
    Value(double number) : content_(number) {}
    Value(QString text) : content_(std::move(text)) {}
    Value(const char* text) : content_(QString::fromUtf8(text)) {}
    Value(QDate date) : content_(date.toString(Qt::ISODate)) {}
    template <typename T>
    Value(const std::optional<T>& maybe) : Value(maybe ? Value(*maybe) : Value())
    {}

    bool isNull() const { return std::holds_alternative<std::monostate>(content_); }
    bool isInteger() const { return std::holds_alternative<qint64>(content_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(content_); }
    bool isText() const { return std::holds_alternative<QString>(content_); }

    /// Empty for Null; a number as numberText() writes it, so 100.0 is "100".
    QString text() const;
    /// A number, or a text that parseNumber() accepts; nothing otherwise.
    std::optional<double> number() const;
    /// number() rounded to a whole number; 0 where there is none.
    qint64 integer() const;
    /// A number other than 0, or the text "true" in any case.
    bool isTrue() const;
    /// Invalid unless the value is a date.
    QDate date() const;

    /// Numbers are equal by value, texts exactly, and Null equals Null.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, qint64, double, QString> content_;
};

using Row = std::vector<Value>;

} // namespace velumo
