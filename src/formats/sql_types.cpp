/*
 * Turns column types into declared types and back through one table searched from either side,
 * with Text handled apart because its declaration carries a size, and quotes names for use in SQL.
 */
#include "formats/sql_types.h"

#include <algorithm>
#include <array>

namespace velumo {
namespace {

using Declaration = std::pair<ColumnType, QStringView>;

// Memo is LONGTEXT because SQLite takes a type without "TEXT" in its name for a number.
constexpr std::array<Declaration, 6> declarations{{
    {ColumnType::YesNo, u"YESNO"},
    {ColumnType::Integer, u"SHORT"},
    {ColumnType::Long, u"LONG"},
    {ColumnType::Double, u"DOUBLE"},
    {ColumnType::Date, u"DATETIME"},
    {ColumnType::Memo, u"LONGTEXT"},
}};

} // namespace

QString declaredType(const Column& column)
{
    if (column.type == ColumnType::Text)
        return QString("TEXT(%1)").arg(column.size);
    // Each type but Text needs its entry in the table, since the search result is used without a
    // check.
    return std::ranges::find(declarations, column.type, &Declaration::first)->second.toString();
}

Column columnFromDeclaration(const QString& name, const QString& declaredType)
{
    // Of "TEXT(50)", mid(5) leaves "50)" and chopped(1) leaves "50"; what is no number gives size
    // 0.
    if (declaredType.startsWith("TEXT(") && declaredType.endsWith(')'))
        return {name, ColumnType::Text, declaredType.mid(5).chopped(1).toInt()};
    // The match is exact, case included, so "short" gives Memo.
    const auto* known = std::ranges::find(declarations, QStringView(declaredType), &Declaration::second);
    return {name, known == declarations.end() ? ColumnType::Memo : known->first};
}

QString quotedName(const QString& name)
{
    // The copy is changed in place: a"b becomes "a""b".
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

} // namespace velumo
