#include "db/database.h"

#include "db/sql_functions.h"
#include "formats/sql_types.h"

#include <sqlite3.h>

namespace velumo {
namespace {

constexpr int lockWaitMilliseconds = 1000;

} // namespace

void Database::Close::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

Database::Database(const QString& path, Open open)
{
    sqlite3* connection = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (open == Open::Create ? SQLITE_OPEN_CREATE : 0);
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &connection, flags, nullptr);
    handle_.reset(connection);
    if (result != SQLITE_OK)
        throw FileError(path, "The database could not be opened.");

    sqlite3_busy_timeout(connection, lockWaitMilliseconds);
    // A misspelt name in double quotation marks must be an error, not a text.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    addSqlFunctions(connection);
    execute("PRAGMA synchronous = FULL");
    execute("PRAGMA cache_size = -24000");
    execute("PRAGMA temp_store = MEMORY");
}

QString Database::path() const
{
    return QString::fromUtf8(sqlite3_db_filename(handle_.get(), "main"));
}

Statement Database::query(const Sql& sql)
{
    return {handle_.get(), sql};
}

int Database::execute(const Sql& sql)
{
    return query(sql.text).run(sql.values);
}

Value Database::scalar(const Sql& sql)
{
    Statement statement = query(sql);
    return statement.next() ? statement.value(0) : Value();
}

std::optional<Record> Database::record(const Sql& sql)
{
    Statement statement = query(sql);
    Row row;
    if (!statement.next(row))
        return std::nullopt;
    return Record(statement.columns(), std::move(row));
}

std::vector<Row> Database::rows(const Sql& sql)
{
    Statement statement = query(sql);
    std::vector<Row> result;
    for (Row row; statement.next(row);)
        result.push_back(row);
    return result;
}

QStringList Database::texts(const Sql& sql)
{
    Statement statement = query(sql);
    QStringList result;
    while (statement.next())
        result += statement.value(0).text();
    return result;
}

void Database::insert(const QString& table, const Assignments& values)
{
    QStringList names;
    Row row;
    for (const auto& [name, value] : values) {
        names += quotedName(name);
        row.push_back(value);
    }
    execute({QString("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quotedName(table), names.join(", "), placeholders(row.size())),
             row});
}

int Database::update(const QString& table, const Assignments& values, const Sql& condition)
{
    std::vector<Sql> assignments;
    for (const auto& [name, value] : values)
        assignments.push_back({quotedName(name) + " = ?", {value}});
    return execute("UPDATE " + quotedName(table) + " SET " + join(assignments, ", ") + where(condition));
}

bool Database::hasTable(const QString& name)
{
    return scalar({"SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", {name}})
        .isTrue();
}

Columns Database::columns(const QString& table)
{
    return query("SELECT * FROM " + this->table(table)).columns();
}

QString Database::table(const QString& name)
{
    if (!hasTable(name))
        throw Error(QString("The database has no table \"%1\".").arg(name));
    return quotedName(name);
}

QString Database::column(const QString& table, const QString& name)
{
    if (indexOf(columns(table), name) < 0)
        throw Error(QString("The table \"%1\" has no column \"%2\".").arg(table, name));
    return quotedName(name);
}

Transaction::Transaction(Database& db) : db_(db), outermost_(sqlite3_get_autocommit(db.handle_.get()) != 0)
{
    db_.execute(outermost_ ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
}

Transaction::~Transaction()
{
    // After some failures, a full disk among them, SQLite has rolled back already and this does nothing.
    if (!committed_) {
        sqlite3_exec(db_.handle_.get(), outermost_ ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested",
                     nullptr, nullptr, nullptr);
    }
}

void Transaction::commit()
{
    db_.execute(outermost_ ? "COMMIT" : "RELEASE nested");
    committed_ = true;
}

} // namespace velumo
