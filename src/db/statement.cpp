/*
 * Runs prepared SQLite statements and turns their failures into exceptions. A statement is
 * compiled once, given its values by bind, and stepped by next, after which value and integer read
 * the current row; run does the binding and stepping in one call. A failed SQLite call ends in
 * throwLastError, which chooses the exception from the connection's error code.
 */
#include "db/statement.h"

#include "formats/sql_types.h"

#include <sqlite3.h>

namespace velumo {
namespace {

int bindValue(sqlite3_stmt* statement, int position, const Value& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    // Integers are bound as 64 bits and not as a double, which is exact only up to 2^53.
    if (value.isInteger())
        return sqlite3_bind_int64(statement, position, value.integer());
    if (value.isNumber())
        return sqlite3_bind_double(statement, position, *value.number());
    const QByteArray text = value.text().toUtf8();
    return sqlite3_bind_text64(statement, position, text.constData(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

/// The system's reason for the last failure to read or write the database; 0 when it gave none.
int systemError(sqlite3* connection)
{
    int error = sqlite3_system_errno(connection);
    // The connection may have no system error to give although the file layer kept one, so the
    // file is asked next.
    if (error == 0)
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_LAST_ERRNO, &error);
    return error;
}

} // namespace

// The reference points into this record and lasts no longer than it does.
const Value& Record::operator[](const QString& name) const
{
    const int index = indexOf(columns_, name);
    if (index < 0)
        throw Error(QString("There is no field \"%1\".").arg(name));
    return values_[index];
}

void throwLastError(sqlite3* connection)
{
    QString reason = QString::fromUtf8(sqlite3_errmsg(connection));
    const QString file = QString::fromUtf8(sqlite3_db_filename(connection, "main"));
    // The low byte is the primary code; the rest tells variants apart. SQLITE_IOERR_READ, 266,
    // becomes 10, which is SQLITE_IOERR.
    switch (sqlite3_errcode(connection) & 0xFF) {
    // "CHECK constraint failed: Fee must be a number." thus becomes "Fee must be a number.", the
    // constraint name that check() in tables.cpp builds.
    case SQLITE_CONSTRAINT:
        // Our checks are named by the sentence that says what they ask.
        throw ConstraintError(reason.remove("CHECK constraint failed: ")
                                  .replace("UNIQUE constraint failed:", "A value is repeated in")
                                  .replace("NOT NULL constraint failed:", "A value is missing in"));
    case SQLITE_BUSY:
        throw FileError(file, "The database is locked by another program.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw FileError(file, "The database is damaged.");
    case SQLITE_FULL:
        throw FileError(file, "The disk is full.");
    case SQLITE_READONLY:
        throw FileError(file, "The database is read-only.");
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // "disk I/O error" says less than the system does, of a file past the size limit for one.
        if (const int error = systemError(connection))
            reason = qt_error_string(error);
        throw FileError(file, "The database could not be read or written (" + reason + ").");
    default:
        throw Error(reason);
    }
}

void Statement::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* connection, const Sql& sql)
{
    sqlite3_stmt* prepared = nullptr;
    const char* rest = nullptr;
    const QByteArray text = sql.text.toUtf8();
    if (sqlite3_prepare_v2(connection, text.constData(), -1, &prepared, &rest) != SQLITE_OK)
        throwLastError(connection);
    // The handle takes ownership before the next test, so the statement is finalized if that
    // throws.
    handle_.reset(prepared);
    // SQLite compiles only the first statement and points rest behind it. Blank SQL gives a null
    // statement, and a second statement leaves text in rest.
    if (!prepared || !QByteArray(rest).trimmed().isEmpty())
        throw Error("Exactly one statement was expected: " + sql.text);
    // A statement with marks may be made without values, as TableInserter does, and gets them
    // later from bind or run.
    if (!sql.values.empty())
        bind(sql.values);
}

Statement& Statement::bind(const Row& values)
{
    // SQLite refuses new values while a statement is part way through its rows. The result can be
    // ignored: it only repeats a failure of the earlier run.
    sqlite3_reset(handle_.get());
    if (std::ssize(values) != sqlite3_bind_parameter_count(handle_.get()))
        throw Error("The values do not fit the statement: " + QString::fromUtf8(sqlite3_sql(handle_.get())));
    for (int i = 0; i < std::ssize(values); ++i) {
        if (bindValue(handle_.get(), i + 1, values[i]) != SQLITE_OK)
            throwLastError(sqlite3_db_handle(handle_.get()));
    }
    return *this;
}

int Statement::run(const Row& values)
{
    bind(values);
    while (next()) {
    }
    // SQLite counts rows for INSERT, UPDATE and DELETE only; after another kind of statement this
    // is still the count of an earlier one.
    return sqlite3_changes(sqlite3_db_handle(handle_.get()));
}

// Once this has given false, a further call would run the statement from the start again.
bool Statement::next()
{
    const int result = sqlite3_step(handle_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throwLastError(sqlite3_db_handle(handle_.get()));
    return result == SQLITE_ROW;
}

Value Statement::value(int column) const
{
    sqlite3_value* cell = sqlite3_column_value(handle_.get(), column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64{sqlite3_value_int64(cell)};
    case SQLITE_FLOAT:
        return sqlite3_value_double(cell);
    // Blobs come here too and are read as UTF-8. The text is copied, so it outlives the next step.
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        return QString::fromUtf8(text, sqlite3_value_bytes(cell));
    }
}

// Null reads as 0 here; use value() where the difference matters.
qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(handle_.get(), column);
}

const Columns& Statement::columns() const
{
    // The list is filled at the first call; later calls start at its end and add nothing.
    for (int i = static_cast<int>(columns_.size()); i < sqlite3_column_count(handle_.get()); ++i) {
        columns_.push_back(
            columnFromDeclaration(QString::fromUtf8(sqlite3_column_name(handle_.get(), i)),
                                  QString::fromUtf8(sqlite3_column_decltype(handle_.get(), i))));
    }
    return columns_;
}

bool Statement::next(Row& row)
{
    if (!next())
        return false;
    // The caller's row is overwritten each time, and left as it was at the end of the rows.
    row.resize(sqlite3_column_count(handle_.get()));
    for (int i = 0; i < std::ssize(row); ++i)
        row[i] = value(i);
    return true;
}

} // namespace velumo
