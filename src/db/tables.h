// Making tables and filling them. SQLite refuses nothing by itself, so every table made here checks that
// its numbers are numbers and that its texts fit.
#pragma once

#include "db/database.h"

#include <map>

namespace velumo {

struct TableDefinition {
    QString name;
    Columns columns;
    QStringList key;                  ///< Unique and never Null; may be empty.
    std::vector<QStringList> indexes; ///< Further, non-unique indexes.
    std::map<QString, double> defaults;
    QStringList exactColumns; ///< Text columns that compare with regard to case; the others do not.
};

void createTable(Database& db, const TableDefinition& definition);

/// Makes an empty table with another's column names, types and sizes, and with its indexes.
void cloneTableLayout(Database& db, const QString& source, const QString& name);

/// Adds rows to the given columns of a table. A number goes into a text column as its plain text, and a
/// text into a number column as parseNumber() reads it, with blanks alone as Null.
class TableInserter : public RowSink {
public:
    TableInserter(Database& db, const QString& table, const QStringList& columns);

    void write(const Row& row) override;
    void finish() override {}

private:
    Columns columns_;
    Statement insert_;
    Row converted_;
};

/// Adds all rows of a source, in their order, to the columns of the same names; the source's other columns
/// are passed over. Gives the number of rows.
int insertRows(Database& db, const QString& table, RowSource& source);

} // namespace velumo
