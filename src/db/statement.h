// A prepared statement, and a row read from one.
#pragma once

#include "db/sql.h"
#include "formats/table.h"
#include "platform/error.h"

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace velumo {

/// A row that knows its field names. Asking for a field that it lacks is an Error.
class Record {
public:
    Record(Columns columns, Row values) : columns_(std::move(columns)), values_(std::move(values)) {}

    const Value& operator[](const QString& name) const;

private:
    Columns columns_;
    Row values_;
};

/// The database refused a value or a repeated key. Nothing of the statement was written.
class ConstraintError : public Error {
public:
    using Error::Error;
};

/// Made by Database::query(). As a row source it gives a stored column its type and a computed one Memo.
class Statement : public RowSource {
public:
    Statement(sqlite3* connection, const Sql& sql);

    /// Starts again with other values.
    Statement& bind(const Row& values);
    /// Runs a statement that returns no rows with the given values; gives the number of rows changed.
    int run(const Row& values);

    /// Moves to the next row; false at the end.
    bool next();
    Value value(int column) const;
    qint64 integer(int column) const;

    const Columns& columns() const override;
    bool next(Row& row) override;

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::unique_ptr<sqlite3_stmt, Finalize> handle_;
    mutable Columns columns_;
};

/// Throws the connection's last error. One that concerns the file itself names the file.
[[noreturn]] void throwLastError(sqlite3* connection);

} // namespace velumo
