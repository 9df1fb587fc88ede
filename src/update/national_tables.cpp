#include "update/national_tables.h"

#include "app/listings.h"
#include "app/session.h"
#include "db/schema.h"
#include "formats/sql_types.h"

namespace velumo {
namespace {

struct Replacement {
    QStringList key;         ///< How a row is known again. A missing modifier equals an empty one.
    QStringList userColumns; ///< Taken from the old row, never from the update.
    QStringList required;    ///< Needed in the update besides the key.
    QString ownRow;          ///< The condition for a row that is the program's and not Medicare's.
};

QStringList userColumnsOfCodes()
{
    return scheduleAndFrequencyColumns() << "Tag"
                                         << "USRDF"
                                         << "Notes";
}

Replacement replacementOf(const QString& table)
{
    static const std::map<QString, Replacement> replacements{
        {masterTable,
         {{"CODEMOD"}, userColumnsOfCodes(), {"CPT", "WORKZ", "NF98WORK", "F98WORK", "MRVU", "Calcflag"}}},
        {oppsTable, {{"carrier", "locality", "CODEMOD"}, userColumnsOfCodes(), {"NFTTOTAL", "FTTOTAL"}}},
        {"DME", {{"HCPCS", "Mod", "Mod2"}, {"Tag"}}},
        {"LAB", {{"HCPCS", "Mod"}, {"Tag"}}},
        {"JCD", {{"HCPCS", "Mod"}, {"Tag"}}},
        {"ASC", {{"CODE"}, {"Tag"}}},
        {"DRG", {{"DRG"}, {"Tag"}}},
        {"LOCATION",
         {.required = {"DESC", "CARRIER", "LOCCODE", "work", "pract", "malp"}, .ownRow = "ST IS '**'"}},
        {"ASCWAGEINDEX", {.ownRow = R"("State Name" IS 'User Value')"}},
    };
    const auto found = replacements.find(table);
    return found == replacements.end() ? Replacement() : found->second;
}

/// The pattern once for each name, quoted and put in the place of "%1".
QString forEach(const QStringList& names, const QString& pattern, const char* separator = ", ")
{
    QStringList pieces;
    for (const QString& name : names)
        pieces += pattern.arg(quotedName(name));
    return pieces.join(separator);
}

QString sameKey(const QStringList& key)
{
    QStringList conditions;
    for (const QString& name : key) {
        const char* pattern =
            name.startsWith("Mod") ? "trim(ifnull(t.%1, '')) = trim(ifnull(kept.%1, ''))" : "t.%1 = kept.%1";
        conditions += QString(pattern).arg(quotedName(name));
    }
    return conditions.join(" AND ");
}

/// What a code has in a user's column until the user writes there.
QString startingValue(const QString& column)
{
    return scheduleAndFrequencyColumns().contains(column) ? "0" : "NULL";
}

/// The pattern once for each of the user's columns, with "%1" its name and "%2" its starting value.
QString withStartingValues(const QStringList& columns, const QString& pattern, const char* separator)
{
    QStringList pieces;
    for (const QString& column : columns)
        pieces += pattern.arg(quotedName(column), startingValue(column));
    return pieces.join(separator);
}

void refill(Database& db, const QString& table, const QString& ownRow, RowSource& source)
{
    const QString name = db.table(table);
    db.execute("DELETE FROM " + name + (ownRow.isEmpty() ? "" : " WHERE NOT " + ownRow));
    const Value lastOwnRow = db.scalar("SELECT max(rowid) FROM " + name);
    insertRows(db, table, source);
    if (!lastOwnRow.isNull())
        db.execute({"DELETE FROM " + name + " WHERE rowid > ? AND " + ownRow, {lastOwnRow}});
}

} // namespace

void replaceNationalTable(Database& db, const QString& table, RowSource& source)
{
    const auto [key, userColumns, required, ownRow] = replacementOf(table);
    for (const QString& column : key + required) {
        if (indexOf(source.columns(), column) < 0)
            throw Error(QString("The column \"%1\" is missing.").arg(column));
    }
    if (userColumns.isEmpty())
        return refill(db, table, ownRow, source);

    const QString name = db.table(table);
    const QString isUsed = withStartingValues(userColumns, "%1 IS NOT %2", " OR ");
    Transaction transaction(db);
    db.execute(QString("CREATE TEMP TABLE kept AS SELECT %1 FROM %2 WHERE %3")
                   .arg(forEach(key + userColumns, "%1"), name, isUsed));
    refill(db, table, ownRow, source);
    db.execute(QString("UPDATE %1 SET %2 WHERE %3")
                   .arg(name, withStartingValues(userColumns, "%1 = %2", ", "), isUsed));
    db.execute(QString("UPDATE %1 AS t SET %2 FROM kept WHERE %3")
                   .arg(name, forEach(userColumns, "%1 = kept.%1"), sameKey(key)));
    db.execute("DROP TABLE kept");
    transaction.commit();
}

void followMasterTable(Database& db, const QString& table)
{
    const QStringList userColumns = userColumnsOfCodes();
    QStringList all;
    QStringList national;
    for (const Column& column : db.columns(masterTable)) {
        all += column.name;
        if (!userColumns.contains(column.name, Qt::CaseInsensitive))
            national += column.name;
    }
    db.execute(
        QString("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid "
                "ON CONFLICT (CODEMOD) DO UPDATE SET %4")
            .arg(db.table(table), forEach(all, "%1"), masterTable, forEach(national, "%1 = excluded.%1")));
}

} // namespace velumo
