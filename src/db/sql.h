// A piece of SQL together with the values of its "?" marks, so that statements can be put together from
// pieces without a value ever becoming text.
#pragma once

#include "formats/value.h"

namespace velumo {

struct Sql {
    Sql() = default;
    Sql(const char* sql, Row bound = {}) : text(QString::fromUtf8(sql)), values(std::move(bound)) {}
    Sql(QString sql, Row bound = {}) : text(std::move(sql)), values(std::move(bound)) {}

    bool isEmpty() const { return text.isEmpty(); }

    Sql& operator+=(const Sql& other)
    {
        text += other.text;
        values.insert(values.end(), other.values.begin(), other.values.end());
        return *this;
    }
    friend Sql operator+(Sql left, const Sql& right) { return left += right; }

    QString text;
    Row values;
};

/// One value as an expression.
Sql bound(Value value);
Sql join(const std::vector<Sql>& pieces, const char* separator);
/// The conditions joined by AND, without the empty ones.
Sql allOf(const std::vector<Sql>& conditions);
/// " WHERE condition", or nothing for an empty one.
Sql where(const Sql& condition);
/// "?, ?, ?"
QString placeholders(size_t count);

/// The condition that a column holds a code, whatever blanks follow either. It can use the column's index.
Sql holdsCode(const QString& column, const QString& code);
/// The condition that an expression matches a pattern in Access's notation (see like.h).
Sql isLike(const QString& expression, const QString& pattern);

} // namespace velumo
