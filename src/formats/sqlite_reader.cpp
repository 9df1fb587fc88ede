#include "formats/sqlite_reader.h"

#include "formats/input_file.h"
#include "formats/sql_types.h"
#include "platform/error.h"
#include "platform/password_hash.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include <sqlite3.h>

namespace velumo {
namespace {

constexpr const char* damaged = "The database is damaged.";
/// Enough for a catalogue of 20,000 entries.
constexpr int mostCatalogueSteps = 150'000;

/// SQLite stores a row in five bytes at least: its place in its page, the sizes of its record and of the
/// record's header, and its row id. A table of 80 columns or fewer so gives no more than 16 values for each
/// byte of its file, and a wider one is held to that by its count of rows. The costliest sound table tried,
/// 100,000 codes of five letters with 200 columns added later and none filled, gives 15.5 a byte and reads in
/// 0.7 s; with 1,999 columns, 200 million values from 1.3 MB, it would read for 7 s.
constexpr qint64 fewestRowBytes = 5;
constexpr qint64 valuesPerByte = 16;
/// What the default texts of a table's columns, given in every row that does not hold them, may take for each
/// byte of the file, as if every row gave them. The costliest sound table tried, 100,000 codes with 12
/// columns added later, each with a default of 40 letters, gives 48 MB of defaults from 1.3 MB: 37 a byte. A
/// default of a million letters under 1,000 rows would give a thousand.
constexpr qint64 defaultsPerByte = 128;

/// The text of a default written as one quoted text, such as 'n/a', in UTF-8; nothing for any other.
std::optional<QByteArray> quotedText(const QString& declared)
{
    if (declared.size() < 2 || !declared.startsWith('\'') || !declared.endsWith('\''))
        return std::nullopt;
    QString text = declared.sliced(1, declared.size() - 2);
    if (QString(text).remove("''").contains('\''))
        return std::nullopt;
    return text.replace("''", "'").toUtf8();
}

[[noreturn]] void fail(const QString& path, sqlite3* connection)
{
    throw FileError(path, QString("The database cannot be read (%1).").arg(sqlite3_errmsg(connection)));
}

/// What the rows of one table may spend in all. A row stored before a column was added to its table does
/// not hold that column, yet gives its default in every read: a table of a few bytes a row may give dozens of
/// values and texts a row. The texts that rows hold are held to the file; what the defaults give is known
/// from the schema and the count of rows before the first row is read.
struct TableRoom {
    /// What the texts that the rows hold may take, as SQLite gives them: in UTF-8, which is no longer than
    /// the file, or one and a half times its UTF-16. The costliest sound table tried, 5,000 notes of 90
    /// Chinese letters in UTF-16, spends nine tenths of it.
    qint64 text = std::numeric_limits<qint64>::max();
    /// Each column's default, where it is a quoted text, which every row that gives it shares.
    std::vector<std::optional<QByteArray>> defaults;
    /// The rows that the table counts, where they were counted.
    qint64 rows = std::numeric_limits<qint64>::max();
};

class Query : public RowSource {
public:
    Query(QString path, sqlite3* connection, const QString& sql, TableRoom room = {})
        : path_(std::move(path)), connection_(connection), room_(std::move(room))
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            fail(path_, connection);
        statement_.reset(statement);
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            columns_.push_back(
                columnFromDeclaration(QString::fromUtf8(sqlite3_column_name(statement, i)),
                                      QString::fromUtf8(sqlite3_column_decltype(statement, i))));
        }
        room_.defaults.resize(columns_.size());
        for (const auto& text : room_.defaults)
            defaults_.push_back(text ? QString::fromUtf8(*text) : QString());
    }

    Query& bind(const QString& text)
    {
        sqlite3_bind_text16(statement_.get(), ++bound_, text.utf16(), static_cast<int>(2 * text.size()),
                            SQLITE_TRANSIENT);
        return *this;
    }

    const Columns& columns() const override { return columns_; }

    bool next(Row& row) override
    {
        // A step after the last would start again.
        const int result = atEnd_ ? SQLITE_DONE : sqlite3_step(statement_.get());
        atEnd_ = result == SQLITE_DONE;
        if (atEnd_)
            return false;
        if (result != SQLITE_ROW)
            fail(path_, connection_);
        if (--room_.rows < 0)
            throw FileError(path_, damaged);
        row.resize(columns_.size());
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = valueOf(i, sqlite3_column_value(statement_.get(), static_cast<int>(i)));
        return true;
    }

private:
    Value valueOf(size_t column, sqlite3_value* value)
    {
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return qint64{sqlite3_value_int64(value)};
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        default:
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int size = sqlite3_value_bytes(value);
            if (const auto& fallback = room_.defaults[column];
                fallback && fallback->size() == size && std::memcmp(fallback->data(), text, size) == 0)
                return defaults_[column];
            room_.text -= size;
            if (room_.text < 0)
                throw FileError(path_, damaged);
            return QString::fromUtf8(text, size);
        }
    }

    QString path_;
    sqlite3* connection_;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement_{nullptr, sqlite3_finalize};
    Columns columns_;
    TableRoom room_;
    std::vector<QString> defaults_; ///< Converted once, and shared by every row that gives them.
    int bound_ = 0;
    bool atEnd_ = false;
};

class SqliteFile : public DatabaseFile {
public:
    SqliteFile(const QString& path, const QString& password) : DatabaseFile(path)
    {
        connect();
        // Views and virtual tables, which have no root page, could run whatever the file's author likes.
        names_ = firstColumn("SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0 "
                             "AND name NOT GLOB 'sqlite_*' ORDER BY rowid");
        // A store of ours, such as a prior year's, grows with its sessions and is held to no table's size.
        if (!names_.contains("_store"))
            checkInputFileSize(path, size_);
        // A generated column is worked out as it is read, by whatever the file's author likes; none of our
        // tables has one. The check of the file below would work them out too. One statement looks at
        // every table, as one for each would take minutes over a file of many.
        if (!firstColumn("SELECT 1 FROM sqlite_schema AS t, pragma_table_xinfo(t.name) AS c "
                         "WHERE t.type = 'table' AND t.rootpage > 0 AND c.hidden IN (2, 3) LIMIT 1")
                 .isEmpty())
            throw FileError(path, damaged);
        // Pages that name one page twice would be read as often as they name it, or read in a circle.
        if (firstColumn("PRAGMA quick_check(1)") != QStringList{"ok"})
            throw FileError(path, damaged);
        if (names_.removeOne("_store")) {
            const QString hash = firstColumn("SELECT password_hash FROM _store").value(0);
            if (!hash.isEmpty() && !matchesDatabasePassword(hash, password) &&
                !matchesDatabasePassword(hash, {}))
                throw FileError(path, "Not a valid password.");
        }
    }

    QStringList tables() const override { return names_; }

    std::unique_ptr<RowSource> open(const QString& table) override
    {
        const QString& stored = names_[positionOf(table)];
        const QString name = quotedName(stored);
        TableRoom room{.text = textRoom_};
        Query schema(path(), connection_.get(), "SELECT dflt_value FROM pragma_table_info(?) ORDER BY cid");
        schema.bind(stored);
        qint64 defaultSize = 0;
        for (Row row; schema.next(row);) {
            const auto& text = room.defaults.emplace_back(quotedText(row.front().text()));
            defaultSize += text ? text->size() : 0;
        }
        const auto columns = static_cast<qint64>(room.defaults.size());
        if (columns > valuesPerByte * fewestRowBytes || defaultSize > 0) {
            room.rows = firstColumn("SELECT count(*) FROM " + name + " NOT INDEXED").value(0).toLongLong();
            if (room.rows * columns > valuesPerByte * size_ ||
                room.rows * defaultSize > defaultsPerByte * size_)
                throw FileError(path(), damaged);
        }
        // Without an index a scan goes by row id, whatever the table calls its columns.
        return std::make_unique<Query>(path(), connection_.get(), "SELECT * FROM " + name + " NOT INDEXED",
                                       std::move(room));
    }

private:
    void connect()
    {
        const QString opened = readablePath();
        const QFileInfo info(opened);
        sqlite3* connection = nullptr;
        const int result = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(),
                                           &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        connection_.reset(connection);
        if (result != SQLITE_OK)
            fail(path(), connection);
        size_ = info.size() + QFileInfo(opened + "-wal").size();
        textRoom_ = size_;
        // No text or blob that the file holds is longer than the file.
        sqlite3_limit(connection, SQLITE_LIMIT_LENGTH,
                      static_cast<int>(std::min<qint64>(size_, std::numeric_limits<int>::max())));
        sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        firstColumn("PRAGMA cell_size_check = ON");
        readCatalogue();
        // A character of two bytes in UTF-16 takes three at most in UTF-8, and one of four takes four.
        if (firstColumn("PRAGMA encoding").value(0) != "UTF-8")
            textRoom_ += size_ / 2;
        // SQLite would take the missing end of a cut page for zeros.
        if (info.size() % firstColumn("PRAGMA page_size").value(0, "1").toInt() != 0)
            throw FileError(path(), damaged);
    }

    /// SQLite reads the whole catalogue at the first statement that needs it, in a time that grows with the
    /// square of its entries: 20,000 take a fifth of a second, 100,000 take seconds, and the tables found in
    /// it take as long again. It is read here within a count of SQLite's own steps, about seven for each
    /// entry, so that a catalogue far longer than any file of fees or store of ours has is refused at once.
    void readCatalogue()
    {
        int thousands = 0;
        const auto counted = [](void* count) -> int {
            return ++*static_cast<int*>(count) > mostCatalogueSteps / 1'000;
        };
        sqlite3_progress_handler(connection_.get(), 1'000, counted, &thousands);
        const int result =
            sqlite3_exec(connection_.get(), "SELECT 1 FROM sqlite_schema LIMIT 0", nullptr, nullptr, nullptr);
        sqlite3_progress_handler(connection_.get(), 0, nullptr, nullptr);
        if (result == SQLITE_INTERRUPT)
            throw FileError(path(), damaged);
        if (result != SQLITE_OK)
            fail(path(), connection_.get());
    }

    /// SQLite reads a file together with its write-ahead log, and writes shared memory for the log beside
    /// them. Such a file is read from a copy with its log, so that nothing is written beside the user's own.
    QString readablePath()
    {
        // SQLite opens a journal beside the file to see whether it is hot, and a log would be copied: either
        // would wait for good on a pipe's writer, and a link to nothing would leave out what the log holds.
        besideFile(path() + "-journal", "journal");
        const QString log = path() + "-wal";
        const bool hasLog = besideFile(log, "log");
        QFile file(path());
        // Bytes 18 and 19 of the header say whether the file keeps a log.
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
        if (!hasLog && !header.endsWith("\2\2"))
            return path();
        // No store of ours keeps a log, so the size is checked before anything is copied.
        checkInputFileSize(path(), QFileInfo(path()).size() + QFileInfo(log).size());
        copy_.emplace();
        const QString copy = copy_->filePath("copy.db");
        if (!copy_->isValid() || !QFile::copy(path(), copy) || (hasLog && !QFile::copy(log, copy + "-wal")))
            throw FileError(path(), "The database cannot be copied to be read.");
        return copy;
    }

    /// Whether there is something at `beside`, even a link to nothing, which must be a regular file once
    /// links are followed.
    bool besideFile(const QString& beside, const char* what) const
    {
        const QFileInfo info(beside);
        const bool exists = info.exists() || info.isSymLink();
        if (exists && !info.isFile())
            throw FileError(path(), QString("Its %1 %2 is not a regular file.").arg(what, info.fileName()));
        return exists;
    }

    QStringList firstColumn(const QString& sql)
    {
        QStringList texts;
        Query query(path(), connection_.get(), sql);
        for (Row row; query.next(row);)
            texts.push_back(row.front().text());
        return texts;
    }

    std::optional<QTemporaryDir> copy_; ///< Outlives the connection.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> connection_{nullptr, sqlite3_close_v2};
    /// What SQLite reads of the file, which also bounds what each table's values may take in all.
    qint64 size_ = 0;
    qint64 textRoom_ = 0;
    QStringList names_;
};

} // namespace

std::unique_ptr<DatabaseFile> openSqliteFile(const QString& path, const QString& password)
{
    return std::make_unique<SqliteFile>(path, password);
}

} // namespace velumo
