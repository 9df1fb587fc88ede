/*
 * Turns table definitions into SQL and fills the tables. Types, lengths and keys are enforced by
 * the database itself through constraints, whose names serve as error messages. Rows go in through
 * TableInserter, which first adapts each value to its column so that the constraints see the right
 * kind; insertRows does this for a whole source, matching columns by name.
 */
#include "db/tables.h"

#include "formats/sql_types.h"

namespace velumo {
namespace {

QString check(const Column& column, const QString& demand, const QString& condition)
{
    // The constraint of a column Fee is named "Fee must be a number.", the sentence that
    // throwLastError passes on. Both texts go into one arg call, so a "%2" inside a column name is
    // not taken for a mark.
    return QString(" CONSTRAINT %1 CHECK (%2)")
        .arg(quotedName(column.name + ' ' + demand), condition.arg(quotedName(column.name)));
}

QString declaration(const Column& column, const TableDefinition& table)
{
    QString text = quotedName(column.name) + ' ' + declaredType(column);
    if (column.holdsText() && !table.exactColumns.contains(column.name))
        text += " COLLATE NOCASE";
    // A unique index in SQLite accepts any number of Nulls, so without this the key could repeat.
    if (table.key.contains(column.name, Qt::CaseInsensitive))
        text += " NOT NULL";
    if (const auto found = table.defaults.find(column.name); found != table.defaults.end())
        text += " DEFAULT " + Value(found->second).text();
    // Null passes either check, because SQLite takes a check that gives Null as met.
    if (column.type == ColumnType::Text) {
        const QString size = QString::number(column.size);
        text += check(column, "cannot hold more than " + size + " characters.", "length(%1) <= " + size);
    } else if (column.holdsNumbers()) {
        // Any text sorts above every number, so this refuses texts and infinities alike.
        text += check(column, "must be a number.", "%1 BETWEEN -1e308 AND 1e308");
    }
    return text;
}

QString nameList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted += quotedName(name);
    return quoted.join(", ");
}

/// Index names are shared by all tables, so each starts with its table's.
void createIndex(Database& db, const QString& table, const QStringList& columns, bool unique)
{
    // Columns A and B of table T give the name T_A_BIndexx.
    db.execute(QString("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(unique ? "UNIQUE " : "", quotedName(table + '_' + columns.join('_') + "Indexx"),
                        quotedName(table), nameList(columns)));
}

Columns chosenColumns(Database& db, const QString& table, const QStringList& names)
{
    // The query is prepared only for its column declarations, in the order of the names; no row is
    // read.
    return db.query("SELECT " + nameList(names) + " FROM " + db.table(table)).columns();
}

Value convertedFor(const Column& column, const Value& value)
{
    // A number bound for a text column becomes its text.
    if (column.holdsText())
        return value.isNumber() ? Value(value.text()) : value;
    if (!value.isText())
        return value;
    // Text that reads as a number becomes one in a number column. Blank text becomes Null, and
    // other text stays as it is, so that the column's check refuses it with a message.
    if (const auto number = column.holdsNumbers() ? value.number() : std::nullopt)
        return *number;
    return value.text().trimmed().isEmpty() ? Value() : value;
}

} // namespace

void createTable(Database& db, const TableDefinition& definition)
{
    QStringList declarations;
    for (const Column& column : definition.columns)
        declarations += declaration(column, definition);

    // The table and its indexes appear together or the commit is not reached.
    Transaction transaction(db);
    db.execute("CREATE TABLE " + quotedName(definition.name) + " (" + declarations.join(",\n") + ")");
    if (!definition.key.isEmpty())
        createIndex(db, definition.name, definition.key, true);
    for (const QStringList& columns : definition.indexes)
        createIndex(db, definition.name, columns, false);
    transaction.commit();
}

void cloneTableLayout(Database& db, const QString& source, const QString& name)
{
    TableDefinition definition{.name = name, .columns = db.columns(source)};
    // createTable makes one unique index at most, for the key, so the unique flag is enough to
    // find the key again. The order by seqno keeps the columns of an index in their places.
    for (const Row& index : db.rows({R"(SELECT name, "unique" FROM pragma_index_list(?))", {source}})) {
        const QStringList columns =
            db.texts({"SELECT name FROM pragma_index_info(?) ORDER BY seqno", {index[0]}});
        if (index[1].isTrue())
            definition.key = columns;
        else
            definition.indexes.push_back(columns);
    }
    createTable(db, definition);
}

TableInserter::TableInserter(Database& db, const QString& table, const QStringList& columns)
    : columns_(chosenColumns(db, table, columns)),
      insert_(db.query(QString("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quotedName(table), nameList(columns), placeholders(columns_.size())))),
      converted_(columns_.size())
{}

// The row needs a value for each column, in the order given to the constructor. The statement and
// the buffer are reused from row to row.
void TableInserter::write(const Row& row)
{
    for (size_t i = 0; i < columns_.size(); ++i)
        converted_[i] = convertedFor(columns_[i], row.at(i));
    insert_.run(converted_);
}

int insertRows(Database& db, const QString& table, RowSource& source)
{
    QStringList names;
    std::vector<int> positions;
    // With table columns A, B, C and source columns C, X, A, the names are A, C and the positions
    // 2, 0. B is left to its default or Null, and X is ignored.
    for (const Column& column : db.columns(table)) {
        if (const int position = indexOf(source.columns(), column.name); position >= 0) {
            names += column.name;
            positions.push_back(position);
        }
    }
    if (names.isEmpty())
        throw Error(QString("The rows have none of the columns of the table \"%1\".").arg(table));

    Transaction transaction(db);
    TableInserter inserter(db, table, names);
    Row chosen(positions.size());
    int count = 0;
    for (Row row; source.next(row); ++count) {
        // Moving is possible because each position occurs once and next fills the row anew.
        for (size_t i = 0; i < positions.size(); ++i)
            chosen[i] = std::move(row[positions[i]]);
        inserter.write(chosen);
    }
    transaction.commit();
    return count;
}

} // namespace velumo
