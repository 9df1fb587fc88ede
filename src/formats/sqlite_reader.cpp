#include "formats/sqlite_reader.h"

#include "formats/input_file.h"
#include "formats/sql_types.h"
#include "platform/error.h"
#include "platform/password_hash.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <optional>

#include <sqlite3.h>

namespace velumo {
namespace {

constexpr const char* damaged = "The database is damaged.";
/// Enough for a catalogue of 20,000 entries.
constexpr int mostCatalogueSteps = 150'000;
/// What SQLite may take to hold a catalogue: 25 to 50 bytes for each column, and 30 times its text for a
/// view. 19,000 tables of a column each take 4.5 MB, and one of 2,000 columns 0.14 MB. 9,000 tables of 2,000
/// columns, which fit in 256 MB, would take 800 MB and 13 s, and 256 MB of views 8 GB; 300 tables of 2,000
/// columns take 16 MB and are read in half a second.
constexpr qint64 mostCatalogueBytes = qint64{16} << 20;

/// SQLite stores a row in five bytes at least: its place in its page, the sizes of its record and of the
/// record's header, and its row id. A table that counts more rows than its file could hold so names pages
/// more than once.
constexpr qint64 fewestRowBytes = 5;
/// What a table may give, a value for each column of each row, counted before the first row is read. A row
/// stored before a column was added to its table does not hold it, yet gives its default. The costliest fee
/// file tried, 100,000 codes of five letters with 200 columns added later and none filled, gives 20 million
/// values from 1.3 MB and reads in 0.4 s; with 1,999 columns, 200 million, it would read for 4 s, and 19
/// million codes with 80 columns, from 256 MB, for half a minute.
constexpr qint64 mostValues = 40'000'000;
/// What the defaults of a table's columns may give in all, as if every row gave them. The costliest sound
/// table tried, 100,000 codes with 12 columns added later, each with a default of 40 letters, gives 48 MB. A
/// default of a million letters under 1,000 rows would give 1,000 MB.
constexpr qint64 mostDefaultBytes = qint64{128} << 20;

[[noreturn]] void fail(const QString& path, sqlite3* connection)
{
    throw FileError(path, QString("The database cannot be read (%1).").arg(sqlite3_errmsg(connection)));
}

/// What the rows of one table may spend in all. A row stored before a column was added to its table does
/// not hold that column, yet gives its default in every read: a table of a few bytes a row may give dozens of
/// values and texts a row. What the defaults give is known from the schema and the count of rows before the
/// first row is read.
struct TableRoom {
    /// What the texts may take, as SQLite gives them: those that the rows hold in UTF-8, which is no longer
    /// than the file, or one and a half times its UTF-16, and the defaults in every row. The costliest sound
    /// table tried, 5,000 notes of 90 Chinese letters in UTF-16, spends nine tenths of it.
    qint64 text = std::numeric_limits<qint64>::max();
    /// The columns that have a default, which every row that gives it shares.
    std::vector<bool> defaulted;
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
        room_.defaulted.resize(columns_.size());
        lastTexts_.resize(columns_.size());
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
        // What the table may give was weighed from its count of rows.
        if (--room_.rows < 0)
            throw FileError(path_, "The database changed while it was read.");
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
            room_.text -= size;
            if (room_.text < 0)
                throw FileError(path_, damaged);
            if (!room_.defaulted[column])
                return QString::fromUtf8(text, size);
            auto& [bytes, last] = lastTexts_[column];
            if (bytes != QByteArrayView(text, size)) {
                bytes = QByteArray(text, size);
                last = QString::fromUtf8(bytes);
            }
            return last;
        }
    }

    QString path_;
    sqlite3* connection_;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement_{nullptr, sqlite3_finalize};
    Columns columns_;
    TableRoom room_;
    /// The last text of each column that has a default, in UTF-8 and converted once, so that the rows that
    /// give the default share it.
    std::vector<std::pair<QByteArray, QString>> lastTexts_;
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
        // tables has one. The check of a table would work them out too. One statement looks at every table,
        // as one for each would take minutes over a file of many.
        if (!firstColumn("SELECT 1 FROM sqlite_schema AS t, pragma_table_xinfo(t.name) AS c "
                         "WHERE t.type = 'table' AND t.rootpage > 0 AND c.hidden IN (2, 3) LIMIT 1")
                 .isEmpty())
            throw FileError(path, damaged);
        if (names_.removeOne("_store")) {
            const QString hash = firstColumn("SELECT password_hash FROM _store LIMIT 1").value(0);
            if (!hash.isEmpty() && !matchesDatabasePassword(hash, password) &&
                !matchesDatabasePassword(hash, {}))
                throw FileError(path, "Not a valid password.");
        }
    }

    QStringList tables() const override { return names_; }

    qint64 thousandSteps() const { return thousandSteps_; }

    std::unique_ptr<RowSource> open(const QString& table) override
    {
        const QString& stored = names_[positionOf(table)];
        const QString name = quotedName(stored);
        // SQLite gives a column's default alike in every row that does not hold it. However it is written,
        // as 'n/a', "n/a", n/a, x'6e2f61' or 0 on a TEXT column, it gives no more than its text here.
        TableRoom room;
        qint64 defaultSize = 0;
        for (const QString& text :
             firstColumn("SELECT dflt_value FROM pragma_table_info(?) ORDER BY cid", stored)) {
            room.defaulted.push_back(!text.isNull());
            defaultSize += text.toUtf8().size();
        }
        const auto columns = static_cast<qint64>(room.defaulted.size());
        // SQLite's own count walks a page as often as the pages above it name it, which may be millions of
        // times in a file of a few pages. The rows are counted instead in one walk of them, up to what the
        // file could hold or the values allow.
        const qint64 mostRows = std::min(size_ / fewestRowBytes, mostValues / std::max<qint64>(columns, 1));
        room.rows = firstColumn(QString("SELECT count(*) FROM (SELECT 1 FROM %1 NOT INDEXED LIMIT %2)")
                                    .arg(name)
                                    .arg(mostRows + 1))
                        .value(0)
                        .toLongLong();
        if (room.rows > mostRows && room.rows * columns <= mostValues)
            throw FileError(path(), damaged);
        if (room.rows > mostRows) {
            throw FileError(path(),
                            QString("Its table %1 has more than %2 million values, one for each column "
                                    "of each row.")
                                .arg(stored)
                                .arg(mostValues / 1'000'000));
        }
        if (defaultSize > 0 && room.rows > mostDefaultBytes / defaultSize) {
            throw FileError(path(),
                            QString("The defaults of the columns of its table %1 give more than %2 MB "
                                    "of text.")
                                .arg(stored)
                                .arg(mostDefaultBytes >> 20));
        }
        room.text = textRoom_ + room.rows * defaultSize;
        // Pages that name one page twice would be read as often as they name it, or read in a circle. The
        // check takes a few of SQLite's steps for each value, and so is held by the bounds above: a fifth of
        // the time of reading the costliest fee file.
        if (firstColumn("SELECT * FROM pragma_quick_check(?)", stored) != QStringList{"ok"})
            throw FileError(path(), damaged);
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
        // Tests count SQLite's steps to see that each bound is weighed before the work that it bounds.
        sqlite3_progress_handler(
            connection, 1'000,
            [](void* count) {
                ++*static_cast<qint64*>(count);
                return 0;
            },
            &thousandSteps_);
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
    /// What SQLite holds of the tables' columns and the views, which it reads in no steps, is held to a part
    /// of its memory.
    void readCatalogue()
    {
        int thousands = 0;
        const auto counted = [](void* count) -> int {
            return ++*static_cast<int*>(count) > mostCatalogueSteps / 1'000;
        };
        sqlite3_progress_handler(connection_.get(), 1'000, counted, &thousands);
        const qint64 heapLimit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + mostCatalogueBytes);
        const int result =
            sqlite3_exec(connection_.get(), "SELECT 1 FROM sqlite_schema LIMIT 0", nullptr, nullptr, nullptr);
        sqlite3_hard_heap_limit64(heapLimit);
        sqlite3_progress_handler(connection_.get(), 0, nullptr, nullptr);
        if (result == SQLITE_INTERRUPT)
            throw FileError(path(), "Its catalogue has more than 20,000 entries.");
        if (result == SQLITE_NOMEM) {
            throw FileError(
                path(),
                QString("Its catalogue takes more than %1 MB to read.").arg(mostCatalogueBytes >> 20));
        }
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

    QStringList firstColumn(const QString& sql, const QString& bound = {})
    {
        QStringList texts;
        Query query(path(), connection_.get(), sql);
        if (!bound.isNull())
            query.bind(bound);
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
    qint64 thousandSteps_ = 0; ///< Those that SQLite has taken since its catalogue was read.
};

} // namespace

qint64 sqliteThousandSteps(const DatabaseFile& file)
{
    return dynamic_cast<const SqliteFile&>(file).thousandSteps();
}

std::unique_ptr<DatabaseFile> openSqliteFile(const QString& path, const QString& password)
{
    return std::make_unique<SqliteFile>(path, password);
}

} // namespace velumo
