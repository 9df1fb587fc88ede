#include "formats/sqlite_reader.h"

#include "formats/input_file.h"
#include "formats/sql_types.h"
#include "formats/sqlite_testing.h"
#include "platform/error.h"
#include "platform/password_hash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>

#include <sqlite3.h>

namespace velumo {
namespace {

constexpr const char* damaged = "The database is damaged.";
/// In the folder of a copy of a file being read, held for as long as the copy is read.
constexpr const char* copyLock = "copy.lock";
/// Enough for a catalogue of 20,000 entries.
constexpr int mostCatalogueSteps = 150'000;
/// What SQLite may take to hold a catalogue, which it reads in no steps of its own: a few dozen bytes for
/// each column and some thirty times its text for a view or a trigger. It is far above the catalogue of a
/// billing system, yet refuses megabytes of views within a second.
constexpr qint64 mostCatalogueBytes = qint64{128} << 20;
/// The pieces that SQLite may hold a catalogue in, about one for each column and each term of a view or a
/// trigger, each of which takes about as long to read: a column costs a time but little memory. It is
/// far above the catalogue of a billing system, yet refuses hundreds of the widest tables within a second
/// or two.
constexpr qint64 mostCatalogueParts = 1'000'000;

/// SQLite stores a row in five bytes at least: its place in its page, the sizes of its record and of the
/// record's header, and its row id. A table that counts more rows than its file could hold so names pages
/// more than once.
constexpr qint64 fewestRowBytes = 5;
/// What a table may give, a value for each column of each row, counted before the first row is read. A row
/// stored before a column was added to its table does not hold it, yet gives its default, so that a table
/// of a few bytes a row may give hundreds of values a row. The bound is far above any fee file's table and
/// keeps the widest that the file's size allows to about the time of reading the largest plain file.
constexpr qint64 mostValues = 40'000'000;
/// What the texts that a column gives again from the row before, as every row that lacks the column gives
/// its default, may take beyond those that the file holds. Far above the defaults of any fee file, it
/// refuses a default of a million letters under a thousand rows after a tenth of them.
constexpr qint64 mostRepeatedBytes = qint64{128} << 20;

/// How the folders of copies in the temporary folder begin.
QString copyPrefix()
{
    return QCoreApplication::applicationName() + "-copy-";
}

[[noreturn]] void fail(const QString& path, sqlite3* connection)
{
    throw FileError(path, QString("The database cannot be read (%1).").arg(sqlite3_errmsg(connection)));
}

/// What the rows of one table may spend in all. A row stored before a column was added to its table does
/// not hold that column, yet gives its default in every read: a table of a few bytes a row may give dozens of
/// values and texts a row. The texts are charged as they are read, and a text that a column gives again from
/// the row before, as a default is given, apart from those that the file holds.
struct TableRoom {
    /// The table, as a refusal names it.
    QString name;
    /// What the texts may take, as SQLite gives them: those that the rows hold in UTF-8, which is no longer
    /// than the file, or one and a half times its UTF-16, since the rows can hold no more than that.
    qint64 text = std::numeric_limits<qint64>::max();
    /// What the texts given again may take before they are charged to the texts that the file holds.
    qint64 repeated = mostRepeatedBytes;
    /// The columns that have a default, whose rows that give it alike share it.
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
            if (!room_.defaulted[column]) {
                spend(size, false);
                return QString::fromUtf8(text, size);
            }
            auto& [bytes, last] = lastTexts_[column];
            const bool again = bytes == QByteArrayView(text, size);
            spend(size, again);
            if (!again) {
                bytes = QByteArray(text, size);
                last = QString::fromUtf8(bytes);
            }
            return last;
        }
    }

    /// A text given again from the row before, which the file need not hold, is charged to the room of such
    /// texts while it lasts, and then to the texts that the file holds, which the rows overrun only where
    /// their defaults give more than that room.
    void spend(qint64 size, bool again)
    {
        if (again && room_.repeated >= size) {
            room_.repeated -= size;
            return;
        }
        exceeded_ = exceeded_ || again;
        room_.text -= size;
        if (room_.text < 0 && exceeded_) {
            throw FileError(path_, QString("The defaults of the columns of its table %1 give more than %2 MB "
                                           "of text.")
                                       .arg(room_.name)
                                       .arg(mostRepeatedBytes >> 20));
        }
        if (room_.text < 0)
            throw FileError(path_, damaged);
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
    bool exceeded_ = false; ///< Whether texts given again have spent their room.
};

class SqliteFile : public DatabaseFile {
public:
    SqliteFile(const QString& path, const QString& password, FileSource source)
        : DatabaseFile(path), source_(source)
    {
        connect();
        // Views and virtual tables, which have no root page, could run whatever the file's author likes.
        names_ = firstColumn("SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0 "
                             "AND name NOT GLOB 'sqlite_*' ORDER BY rowid");
        if (!isOurStore())
            checkInputFileSize(path, size_);
        // A generated column is worked out as it is read, by whatever the file's author likes; none of our
        // tables has one. One statement looks at every table, as one for each would take minutes over a file
        // of many.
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
    void stopAfter(qint64 thousandSteps) { mostThousandSteps_ = thousandSteps; }

    std::unique_ptr<RowSource> open(const QString& table) override
    {
        const QString& stored = names_[positionOf(table)];
        const QString name = quotedName(stored);
        TableRoom room{.name = stored, .text = textRoom_};
        for (const QString& text :
             firstColumn("SELECT dflt_value FROM pragma_table_info(?) ORDER BY cid", stored))
            room.defaulted.push_back(!text.isNull());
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
        checkPages(stored);
        // Without an index a scan goes by row id, whatever the table calls its columns.
        return std::make_unique<Query>(path(), connection_.get(), "SELECT * FROM " + name + " NOT INDEXED",
                                       std::move(room));
    }

private:
    bool isOurStore() const { return source_ == FileSource::OurStore && names_.contains("_store"); }

    /// Pages that name one page twice would be read as often as they name it, or read in a circle. SQLite's
    /// walk of a table's pages, its overflow pages among them, lists each page as often as it is named, and
    /// is cut off at the pages that the file holds. The walk is of the table's pages alone, and the rules of
    /// SQLite's own check on declared types, which SQLite does not hold to in what ALTER TABLE makes, are no
    /// part of it.
    void checkPages(const QString& table)
    {
        const qint64 pages = firstColumn("PRAGMA page_count").value(0).toLongLong();
        const QString repeated =
            firstColumn(QString("SELECT count(*) > %1 OR count(*) > count(DISTINCT pageno) "
                                "FROM (SELECT pageno FROM dbstat WHERE name = ? LIMIT %2)")
                            .arg(pages)
                            .arg(pages + 1),
                        table)
                .value(0);
        if (repeated != "0")
            throw FileError(path(), damaged);
    }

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
        // Tests count SQLite's steps, and may stop it, to see that each bound is weighed before the work that
        // it bounds.
        sqlite3_progress_handler(
            connection, 1'000,
            [](void* file) {
                auto& self = *static_cast<SqliteFile*>(file);
                return static_cast<int>(++self.thousandSteps_ > self.mostThousandSteps_);
            },
            this);
        // A character of two bytes in UTF-16 takes three at most in UTF-8, and one of four takes four.
        if (firstColumn("PRAGMA encoding").value(0) != "UTF-8")
            textRoom_ += size_ / 2;
        // SQLite would take the missing end of a cut page for zeros.
        if (info.size() % firstColumn("PRAGMA page_size").value(0, "1").toInt() != 0)
            throw FileError(path(), damaged);
    }

    /// SQLite reads the whole catalogue at the first statement that needs it, in a time that grows with the
    /// square of its entries, and the tables found in it take as long again. It is read here within a count
    /// of SQLite's own steps, about seven for each entry, so that a catalogue far longer than any file of
    /// fees or store of ours has is refused at once.
    /// What SQLite holds of the tables' columns, the views and the triggers, which it reads in no steps, is
    /// held to a part of its memory and to a count of the pieces that it holds them in, which the count of
    /// steps looks at as it goes.
    void readCatalogue()
    {
        // SQLite lets go of what it has read of a catalogue that it stops reading.
        struct Read {
            int thousandSteps = 0;
            qint64 firstParts = partsHeld();
            bool tooManyParts = false;
            bool count() { return tooManyParts = partsHeld() - firstParts > mostCatalogueParts; }
        } read;
        const auto counted = [](void* data) -> int {
            auto& counts = *static_cast<Read*>(data);
            return ++counts.thousandSteps > mostCatalogueSteps / 1'000 || counts.count();
        };
        sqlite3_progress_handler(connection_.get(), 1'000, counted, &read);
        const qint64 heapLimit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + mostCatalogueBytes);
        const int result =
            sqlite3_exec(connection_.get(), "SELECT 1 FROM sqlite_schema LIMIT 0", nullptr, nullptr, nullptr);
        sqlite3_hard_heap_limit64(heapLimit);
        sqlite3_progress_handler(connection_.get(), 0, nullptr, nullptr);
        if (read.tooManyParts || (result == SQLITE_OK && read.count())) {
            throw FileError(path(),
                            QString("Its catalogue has more than %1 million columns and terms to read.")
                                .arg(static_cast<double>(mostCatalogueParts) / 1e6));
        }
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

    /// The pieces of memory that SQLite holds.
    static qint64 partsHeld()
    {
        sqlite3_int64 held = 0;
        sqlite3_int64 most = 0;
        sqlite3_status64(SQLITE_STATUS_MALLOC_COUNT, &held, &most, 0);
        return held;
    }

    /// A writer that died in the middle of a change leaves a hot journal, which SQLite rolls back into the
    /// file before it reads it, and SQLite reads a file together with its write-ahead log and writes shared
    /// memory for the log beside them. Such a file is read from a copy with its journal or log, so that
    /// nothing is written beside the user's own. SQLite follows links to the file, and looks for both beside
    /// the file itself.
    QString readablePath()
    {
        const QString canonical = QFileInfo(path()).canonicalFilePath();
        const QString file = canonical.isEmpty() ? path() : canonical;
        // SQLite opens a journal to see whether it is hot, and a log would be copied: either would wait for
        // good on a pipe's writer, and a link to nothing would leave out what the log holds.
        const QString journal = file + "-journal";
        const bool hasJournal = besideFile(journal, "journal") && firstBytes(journal, 1) != QByteArray(1, 0);
        const QString log = file + "-wal";
        const bool hasLog = besideFile(log, "log");
        // Bytes 18 and 19 of the header say whether the file keeps a log.
        if (!hasJournal && !hasLog && !firstBytes(file, 20).endsWith("\2\2"))
            return file;
        // The size of a file of tables is checked before anything is copied.
        if (source_ != FileSource::OurStore) {
            checkInputFileSize(path(), QFileInfo(file).size() + QFileInfo(log).size() +
                                           (hasJournal ? QFileInfo(journal).size() : 0));
        }
        removeAbandonedCopies();
        copy_.emplace(QDir::temp().filePath(copyPrefix() + "XXXXXX"));
        lock_.emplace(copy_->filePath(copyLock));
        const QString copy = copy_->filePath("copy.db");
        const auto copied = [](const QString& from, const QString& to) {
            return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        };
        // A journal of a change to several files ends in the name of that change's own journal, which SQLite
        // would open, and delete where it names no journal still to roll back. While that journal is there
        // the change is rolled back without it, its mark wiped from the copy; once it is gone the change was
        // made whole.
        const QString named = hasJournal ? journalNamed(journal) : QString();
        const bool rolledBack = hasJournal && (named.isEmpty() || QFileInfo::exists(named));
        const auto copiedJournal = [&] {
            QFile to(copy + "-journal");
            return copied(journal, to.fileName()) &&
                   (named.isEmpty() || (to.open(QIODevice::ReadWrite) && to.seek(to.size() - 8) &&
                                        to.write(QByteArray(8, 0)) == 8 && to.flush()));
        };
        if (!copy_->isValid() || !lock_->tryLock(0) || !copied(file, copy) ||
            (hasLog && !copied(log, copy + "-wal")) || (rolledBack && !copiedJournal()))
            throw FileError(path(), "The database cannot be copied to be read.");
        if (rolledBack)
            rollBack(copy);
        return copy;
    }

    /// The name that a journal ends in, after which come its length, a checksum and the mark that begins a
    /// journal; none where it does not end so.
    static QString journalNamed(const QString& journal)
    {
        static const QByteArray mark = QByteArray::fromHex("d9d505f920a163d7");
        QFile file(journal);
        if (!file.open(QIODevice::ReadOnly) || file.size() < 16 || !file.seek(file.size() - 16))
            return {};
        const QByteArray end = file.read(16);
        const auto length = qFromBigEndian<quint32>(end.constData());
        if (end.size() != 16 || end.mid(8) != mark || length > file.size() - 16 ||
            !file.seek(file.size() - 16 - length))
            return {};
        return QFile::decodeName(file.read(length));
    }

    /// SQLite rolls a hot journal back when it first reads the file, which needs the file open for writing.
    /// The version of the catalogue is read from the file's header, without the catalogue.
    void rollBack(const QString& copy) const
    {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(QFile::encodeName(copy).constData(), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> connection(opened, sqlite3_close_v2);
        if (result != SQLITE_OK ||
            sqlite3_exec(opened, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(path(), opened);
    }

    static QByteArray firstBytes(const QString& name, qint64 count)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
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

    FileSource source_;
    // The copy outlives the connection, and its lock outlives neither.
    std::optional<QTemporaryDir> copy_;
    std::optional<QLockFile> lock_;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> connection_{nullptr, sqlite3_close_v2};
    /// What SQLite reads of the file, which also bounds what each table's values may take in all.
    qint64 size_ = 0;
    qint64 textRoom_ = 0;
    QStringList names_;
    qint64 thousandSteps_ = 0; ///< Those that SQLite has taken since its catalogue was read.
    qint64 mostThousandSteps_ = std::numeric_limits<qint64>::max(); ///< Where tests stop SQLite.
};

} // namespace

void removeAbandonedCopies()
{
    const QDir temporary = QDir::temp();
    for (const QString& name :
         temporary.entryList({copyPrefix() + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QDir folder(temporary.filePath(name));
        // The lock of a reader that was killed is taken over; that of one still reading is held by the
        // system.
        QLockFile lock(folder.filePath(copyLock));
        lock.setStaleLockTime(1'000);
        if (folder.exists(copyLock) && lock.tryLock(0))
            folder.removeRecursively();
    }
}

qint64 sqliteThousandSteps(const DatabaseFile& file)
{
    return dynamic_cast<const SqliteFile&>(file).thousandSteps();
}

void stopSqliteAfter(DatabaseFile& file, qint64 thousandSteps)
{
    dynamic_cast<SqliteFile&>(file).stopAfter(thousandSteps);
}

std::unique_ptr<DatabaseFile> openSqliteFile(const QString& path, const QString& password, FileSource source)
{
    return std::make_unique<SqliteFile>(path, password, source);
}

} // namespace velumo
