/*
 * Puts statements together from pieces whose values travel beside the text, in the order of their
 * "?" marks.
 */
#include "db/sql.h"

#include "formats/sql_types.h"

#include <QStringList>

namespace velumo {

Sql bound(Value value)
{
    return {"?", {std::move(value)}};
}

Sql join(const std::vector<Sql>& pieces, const char* separator)
{
    Sql joined;
    for (const Sql& piece : pieces)
        joined += joined.isEmpty() ? piece : separator + piece;
    return joined;
}

Sql allOf(const std::vector<Sql>& conditions)
{
    std::vector<Sql> present;
    // join writes its separator even before an empty piece that follows another, so empty
    // conditions are dropped first. The brackets keep an OR inside one condition from reaching
    // into its neighbours.
    for (const Sql& condition : conditions) {
        if (!condition.isEmpty())
            present.push_back("(" + condition + ")");
    }
    return join(present, " AND ");
}

Sql where(const Sql& condition)
{
    return condition.isEmpty() ? Sql() : " WHERE " + condition;
}

QString placeholders(size_t count)
{
    return QStringList(static_cast<qsizetype>(count), "?").join(", ");
}

// For 99213 the range alone would also admit "99213 X", since a blank sorts before "!"; the rtrim
// comparison refuses that one.
Sql holdsCode(const QString& column, const QString& code)
{
    QString bare = code;
    while (bare.endsWith(' '))
        bare.chop(1);
    // "!" is the character after the blank, so the range holds the code with any blanks behind it.
    return {QString("%1 >= ? AND %1 < ? AND rtrim(%1) = ? COLLATE NOCASE").arg(quotedName(column)),
            {bare, QString(bare + '!'), bare}};
}

Sql isLike(const QString& expression, const QString& pattern)
{
    return {expression + " LIKE ?", {pattern}};
}

} // namespace velumo
