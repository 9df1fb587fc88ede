#include "schedules/code_set_transfer.h"

#include "schedules/column_operations.h"

namespace velumo {
namespace {

constexpr const char* zeroInNewRows = "WORKZ NFBPERVU NFRBPERVU NFTPERVU FBPERVU FRBPERVU FTPERVU MRVU "
                                      "NFRBTOTAL NFTTOTAL FRBTOTAL FTTOTAL NF98WORK F98WORK CWORK "
                                      "Freq1 Freq2 Freq3 Freq4 Freq5";

Sql codeOf(const Transfer& transfer)
{
    return "rtrim(" + transfer.code + ")";
}

/// " FROM ... WHERE ..." for the rows that are used, one for each code.
Sql usedRows(const QString& table, const Transfer& transfer, bool taggedOnly)
{
    const Sql from = QString(" FROM " + table + " AS source");
    return from + " WHERE rowid IN (SELECT min(rowid)" + from +
           where(allOf({transfer.filter, taggedOnly ? isTagged : ""})) + " GROUP BY " + codeOf(transfer) +
           " COLLATE NOCASE)";
}

void updateHeldCodes(Database& db, const Transfer& transfer, const TransferTarget& target, const Sql& rows)
{
    Sql fields = codeOf(transfer) + " AS code, Tag AS mark, " + transfer.amount + " AS amount";
    Sql assignments = Sql(db.column(target.table, target.schedule)) + " = amount";
    if (transfer.carriesTags)
        assignments += ", Tag = mark";
    if (!transfer.addedNote.isEmpty()) {
        fields += ", " + transfer.addedNote + " AS note";
        assignments += ", Notes = coalesce(Notes, '') || ' ' || note";
    }
    db.execute("UPDATE " + db.table(target.table) + " AS codes SET " + assignments + " FROM (SELECT " +
               fields + rows + ")" + where(isRowOf("code")));
}

void addMissingCodes(Database& db, const Transfer& transfer, const TransferTarget& target, const Sql& rows)
{
    Transfer::Details row = transfer.newRow;
    row.insert(row.end(),
               {{"Tag", "Tag"}, {"CODEMOD", codeOf(transfer)}, {target.schedule, transfer.amount}});
    for (const QString& column : QString(zeroInNewRows).split(' '))
        row.emplace_back(column, "0");

    std::vector<Sql> columns;
    std::vector<Sql> values;
    for (const auto& [column, value] : row) {
        columns.emplace_back(db.column(target.table, column));
        values.push_back(value);
    }
    const Sql table = db.table(target.table);
    db.execute("INSERT INTO " + table + " (" + join(columns, ", ") + ") SELECT " + join(values, ", ") + rows +
               " AND NOT EXISTS (SELECT 1 FROM " + table + " AS codes" + where(isRowOf(codeOf(transfer))) +
               ") ORDER BY rowid");
}

} // namespace

void transferCodeSet(Database& db, CodeSetId id, const Transfer& transfer, const TransferTarget& target)
{
    const Sql rows = usedRows(db.table(codeSet(id).table), transfer, target.taggedOnly);
    Transaction transaction(db);
    updateHeldCodes(db, transfer, target, rows);
    if (!transfer.newRow.empty())
        addMissingCodes(db, transfer, target, rows);
    transaction.commit();
}

} // namespace velumo
