// A connection to a SQLite file, with our SQL functions, checked names and scoped transactions.
#pragma once

#include "db/statement.h"

#include <QStringList>

#include <optional>

namespace velumo {

/// Columns with the values to store in them.
using Assignments = std::vector<std::pair<QString, Value>>;

class Database {
public:
    enum class Open { Existing, Create };

    Database(const QString& path, Open open);

    QString path() const;

    Statement query(const Sql& sql);
    /// Gives the number of rows changed.
    int execute(const Sql& sql);
    /// The first field of the first row; Null without a row.
    Value scalar(const Sql& sql);
    std::optional<Record> record(const Sql& sql);
    std::vector<Row> rows(const Sql& sql);
    /// The first field of every row.
    QStringList texts(const Sql& sql);

    void insert(const QString& table, const Assignments& values);
    int update(const QString& table, const Assignments& values, const Sql& condition = {});

    bool hasTable(const QString& name);
    Columns columns(const QString& table);
    /// A name chosen at run time, quoted for use in SQL. Throws unless the catalogue has it.
    QString table(const QString& name);
    QString column(const QString& table, const QString& name);

private:
    friend class Transaction;

    struct Close {
        void operator()(sqlite3* connection) const;
    };

    std::unique_ptr<sqlite3, Close> handle_;
};

/// Undoes everything since its construction, the creation of tables included, unless commit() is called.
/// One inside another becomes part of the outer one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    Database& db_;
    const bool outermost_;
    bool committed_ = false;
};

} // namespace velumo
