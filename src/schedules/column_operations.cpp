#include "schedules/column_operations.h"

#include "app/listings.h"

namespace velumo {
namespace {

Sql tagFilter(const CodeScope& scope)
{
    return scope.taggedOnly ? isTagged : "";
}

void updateOwnRows(Database& db, const CodeScope& scope, const Sql& assignments)
{
    db.execute("UPDATE " + db.table(scope.table) + " SET " + assignments + where(tagFilter(scope)));
}

/// The assignments can read the OPPS row's `amount` and `mark`.
void updateFromOppsRows(Database& db, const CodeScope& scope, const Sql& assignments, const Sql& amount)
{
    const Sql rows = "SELECT rtrim(CODEMOD) AS code, Tag AS mark, " + amount + " AS amount FROM " +
                     oppsTable + where(allOf({scope.oppsRows, tagFilter(scope)}));
    db.execute("UPDATE " + db.table(scope.table) + " AS codes SET " + assignments + " FROM (" + rows + ")" +
               where(isRowOf("code")));
}

QString setAll(Database& db, const QString& table, const QStringList& columns, const QString& expression)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments += db.column(table, column) + " = " + expression;
    return assignments.join(", ");
}

} // namespace

void fillColumn(Database& db, const CodeScope& scope, const QString& column, const Sql& value,
                bool takesOppsTags)
{
    const Sql target = db.column(scope.table, column);
    if (scope.oppsRows.isEmpty())
        updateOwnRows(db, scope, target + " = " + value);
    else
        updateFromOppsRows(db, scope, target + (takesOppsTags ? " = amount, Tag = mark" : " = amount"),
                           value);
}

void clearColumns(Database& db, const CodeScope& scope, const QStringList& columns)
{
    if (scope.taggedOnly && !scope.oppsRows.isEmpty())
        updateFromOppsRows(db, scope, setAll(db, scope.table, columns, "amount"), "0");
    else
        updateOwnRows(db, scope, setAll(db, scope.table, columns, "0"));
}

void swapColumns(Database& db, const CodeScope& scope, const QString& first, const QString& second)
{
    updateOwnRows(
        db, scope,
        QString("%1 = %2, %2 = %1").arg(db.column(scope.table, first), db.column(scope.table, second)));
}

Sql scaledSql(const Sql& source, double factor, int places)
{
    return "RoundAsFormatted((" + source + Sql(") * ?, ?)", {factor, places});
}

Sql isRowOf(const Sql& trimmedCode)
{
    // "!" is the character after the blank, so the range holds the code with any blanks behind it.
    return "codes.CODEMOD >= " + trimmedCode + " AND codes.CODEMOD < " + trimmedCode +
           " || '!' AND rtrim(codes.CODEMOD) = " + trimmedCode + " COLLATE NOCASE";
}

} // namespace velumo
