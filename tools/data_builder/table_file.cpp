/*
 * Loads a table file whose heading may name some or all of the table's columns, in any order. The
 * first record that is not blank is the heading: it settles the columns and the statement, and
 * each later record is converted cell by cell and written with them. Problems in the heading or a
 * cell are thrown inside forEachRecord(), which adds the line.
 */
#include "data_builder/table_file.h"

#include "data_builder/medicare_fields.h"
#include "data_builder/source_file.h"
#include "formats/sql_types.h"

namespace velumo {
namespace {

Columns namedColumns(const TableDefinition& table, QStringList heading)
{
    // Blank names at the end are dropped. The loop stops in time because forEachRecord() hands
    // over no record that is entirely blank.
    while (heading.last().isEmpty())
        heading.removeLast();
    Columns columns;
    for (const QString& name : heading) {
        const int position = indexOf(table.columns, name);
        if (position < 0)
            throw Error(QString("The table %1 has no column \"%2\".").arg(table.name, name));
        if (indexOf(columns, name) >= 0)
            throw Error(QString("The column \"%1\" is named twice.").arg(name));
        // The definitions are collected in the order of the heading, so that they line up with the
        // fields of every row.
        columns.push_back(table.columns[position]);
    }
    return columns;
}

Value cell(const Column& column, const QString& field)
{
    if (field.isEmpty())
        return {};
    // This comes before the column's type is considered, so the number stays text with its zeros:
    // "7" becomes "007".
    if (column.name == "DRG")
        return paddedDigits(field, 3, "DRG number");
    if (column.type == ColumnType::Date && !Value(field).date().isValid())
        throw Error(QString("\"%1\" is not a date such as 2025-01-31.").arg(field));
    return column.holdsNumbers() ? Value(requiredNumber(field, column.name + " value")) : Value(field);
}

// PARMS_CL and SESSIONS are updated in place, without a condition, instead of getting another row.
// If a file has several rows for one of them, each overwrites the named columns again and the last
// one remains.
Statement rowWriter(Database& db, const QString& table, const Columns& columns)
{
    QStringList names;
    for (const Column& column : columns)
        names += quotedName(column.name);
    const bool oneRow = table == "PARMS_CL" || table == "SESSIONS";
    return db.query(QString(oneRow ? "UPDATE %1 SET (%2) = (%3)" : "INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quotedName(table), names.join(", "), placeholders(columns.size())));
}

} // namespace

void loadTableFile(Database& db, const TableDefinition& table, const QString& path)
{
    // The rows already in these tables give way to the file's. Other tables keep theirs, and
    // dropRepeatedStartingRows() later removes certain repeats.
    if (table.name.startsWith("Dates") || table.name == "COLSTRUCT")
        db.execute("DELETE FROM " + quotedName(table.name));

    Columns columns;
    std::optional<Statement> writer;
    forEachRecord(path, [&](const QStringList& fields) {
        // An empty `writer` means that the heading is still to come. A file with only a heading
        // therefore writes no row.
        if (!writer) {
            columns = namedColumns(table, fields);
            writer = rowWriter(db, table.name, columns);
            return;
        }
        requireFields(fields, std::ssize(columns));
        Row row;
        // The row grows by one value each turn, so its size is the index of the next field. The
        // count checked above keeps that index in range.
        for (const Column& column : columns)
            row.push_back(cell(column, fields[std::ssize(row)]));
        writer->run(row);
    });
}

} // namespace velumo
