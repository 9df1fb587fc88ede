#include "formats/access/access_writer.h"
#include "formats/access/jet_testing.h"
#include "formats/access/table_reader.h"
#include "formats/database_file.h"
#include "formats/sqlite_testing.h"
#include "platform/password_hash.h"
#include "support/access_judge.h"
#include "support/rows.h"
#include "support/table_files.h"
#include "support/testing.h"

#include <QLockFile>
#include <QScopeGuard>
#include <QtEndian>

#include <numeric>
#include <random>
#include <ranges>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velumo {
namespace {

using testing::AllOf;
using testing::Not;

constexpr int pageSize = 4096;

/// A pipe held open at both ends for as long as this lives, holding a few zeros, so that whatever opens it
/// and reads a little of it fails or goes on rather than waiting for a writer.
class HeldPipe {
public:
    explicit HeldPipe(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (mkfifo(name.constData(), 0600) == 0)
            descriptor_ = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        const QByteArray zeros(64, 0);
        if (descriptor_ < 0 || ::write(descriptor_, zeros.constData(), zeros.size()) != zeros.size())
            throw std::runtime_error("No pipe was made.");
    }
    ~HeldPipe() { ::close(descriptor_); }
    Q_DISABLE_COPY_MOVE(HeldPipe)

private:
    int descriptor_ = -1;
};

/// The folders of the copies of files that this process or another reads, by the process that reads each.
std::map<qint64, QString> copiesRead()
{
    std::map<qint64, QString> copies;
    const QDir temporary = QDir::temp();
    for (const QString& name :
         temporary.entryList({QCoreApplication::applicationName() + "-copy-*"}, QDir::Dirs | QDir::Hidden)) {
        qint64 process = 0;
        if (QLockFile(temporary.filePath(name + "/copy.lock")).getLockInfo(&process, nullptr, nullptr))
            copies[process] = temporary.filePath(name);
    }
    return copies;
}

class DatabaseFileTest : public testing::Test {
protected:
    /// Memos of 200 letters, each of its own.
    static QStringList notes(int count)
    {
        QStringList memos;
        for (int i = 0; i < count; ++i)
            memos.push_back(QString("Note %1 ").arg(i).leftJustified(200, u'x'));
        return memos;
    }

    /// A small Access file with every type and every kind of memo. Its table's definition is page 6.
    QByteArray accessFile() const
    {
        using enum ColumnType;
        AccessWriter writer(path);
        RowSink& sink = writer.addTable({"Fees",
                                         {{"Code", Text, 8},
                                          {"On", YesNo},
                                          {"N", Long},
                                          {"Fee", Double},
                                          {"When", Date},
                                          {"Notes", Memo}}});
        for (const int length : {5, 200, 5000})
            sink.write({QString("Code%1").arg(length), 1, length, 0.5, "2025-01-31", QString(length, 'x')});
        writer.commit();
        return contentOf(path);
    }

    QByteArray store(const QString& moreSql = {}) const
    {
        outputOfPython("import sqlite3, sys; sqlite3.connect(sys.argv[1]).executescript(sys.argv[2])",
                       {path, R"(
            CREATE TABLE "Odd "" name" (Code TEXT(8) UNIQUE);
            INSERT INTO "Odd "" name" VALUES ('b'), ('a');
            CREATE TABLE Fees (Code TEXT(8), "On" YESNO, Fee DOUBLE, Notes LONGTEXT);
            INSERT INTO Fees VALUES ('01995', 1, 0.1 + 0.2, ''), ('é', 0, NULL, NULL);
            CREATE VIEW Shown AS SELECT * FROM Fees;
            CREATE TABLE _store (password_hash LONGTEXT);
            ANALYZE;)" + moreSql});
        return contentOf(path);
    }

    /// A store of the table Fees made by the SQL, whose bytes `b` the Python then changes; `root` is the
    /// table's first page, counted from 1.
    QByteArray changedStore(const QString& sql, const QString& change = {}) const
    {
        QFile::remove(path);
        outputOfPython(R"(
import sqlite3, sys
connection = sqlite3.connect(sys.argv[1])
connection.executescript(sys.argv[2])
root = connection.execute("SELECT rootpage FROM sqlite_schema WHERE name = 'Fees'").fetchone()[0]
connection.close()
b = bytearray(open(sys.argv[1], 'rb').read())
exec(sys.argv[3])
open(sys.argv[1], 'wb').write(b))",
                       {path, "CREATE TABLE Fees (Code TEXT, Fee DOUBLE);" + sql, change});
        return contentOf(path);
    }

    Rows read(const QByteArray& content, const QString& password = {}) const
    {
        const auto file = openDatabaseFile(folder.write("in.mdb", content), password);
        return namesAndRowsOf(*file->open("fees"));
    }

    /// Where the first row of the Access file's table has its offset.
    static qsizetype firstSlotOf(const QByteArray& content)
    {
        return content.indexOf("Code5") / pageSize * pageSize + 14;
    }

    ScratchFolder folder;
    const QString path = folder.file("in.mdb");
};

TEST_F(DatabaseFileTest, ReadsTheStoreWithItsDeclaredTypesInStoredOrder)
{
    EXPECT_EQ(read(store("INSERT INTO _store VALUES ('" + hashDatabasePassword("") + "')"), "any"),
              (Rows{{"Code", "On", "Fee", "Notes"}, {"01995", 1, 0.1 + 0.2, ""}, {"é", 0, {}, {}}}));
    EXPECT_EQ(databaseKindOf(path), DatabaseKind::Sqlite);
    const auto file = openDatabaseFile(path);
    EXPECT_EQ(file->tables(), QStringList({"Odd \" name", "Fees"}));
    EXPECT_TRUE(file->hasTable("FEES"));
    EXPECT_EQ(file->open("Fees")->columns()[0].size, 8);
    EXPECT_EQ(namesAndRowsOf(*file->open("Odd \" name")), (Rows{{"Code"}, {"b"}, {"a"}}));
    EXPECT_THAT(errorOf([&] { file->open("_store"); }), AllOf(HasText(path), HasText("no table")));
}

TEST_F(DatabaseFileTest, APasswordIsNeededOnlyWhereThereIsOne)
{
    const QByteArray lockedStore =
        store("INSERT INTO _store VALUES ('" + hashDatabasePassword("sesame") + "')");
    QByteArray access = accessFile();
    EXPECT_EQ(read(access, "guess").size(), 4);
    // The header holds the password under masks that are laid on by exclusive or.
    for (int i = 0; i < 6; ++i)
        access[0x42 + 2 * i] = access[0x42 + 2 * i] ^ "sesame"[i];

    for (const QByteArray& content : {lockedStore, access}) {
        EXPECT_EQ(read(content, "sesame")[0][0], Value("Code"));
        for (const char* wrong : {"", "sesam", "sesame2"})
            EXPECT_THAT(errorOf([&] { read(content, wrong); }),
                        AllOf(HasText("password"), Not(HasText("sesam"))));
    }
}

TEST_F(DatabaseFileTest, AHashThatAsksForMoreThanAFewTimesOurCostIsNotTried)
{
    // Hashes of "sesame" that ask for 4 and 5 passes over our 4 MB, for one pass over 4 times it and over
    // 98 MB, and for 9 over 98 MB.
    const struct {
        QString hash;
        bool tried;
    } cases[] = {
        {"$argon2id$v=19$m=4096,t=4,p=1$kgS1ElHPM82gjJbTtMeCog$AJacJCqVWM1xV5icdLB/pE39bsiz9J6bLJ+pyLPS8WY",
         true},
        {"$argon2id$v=19$m=4096,t=5,p=1$eC5ewOnmARCCOR25k++0DA$RTuNJYYCq8w4B0WXfQB9bf3koQqJ8CdYrr+4btDVOA8",
         false},
        {"$argon2id$v=19$m=16384,t=1,p=1$t/DpUyu8PqZx9xRyitLWhA$Z4W0a2siSMt+T+uUvqoEmcZbuzlsJnZKp/jdGzjPkXM",
         true},
        {"$argon2id$v=19$m=99999,t=1,p=1$G5i0cKwekftUMhbykCFIWg$cYTMhRW2AXlQfkUTOBttGuWMQAETXde7VxtkxBo4nqQ",
         false},
        {"$argon2id$v=19$m=99999,t=9,p=1$qOCK46FYPk820m9GgK9Saw$5oWwayC2y/JTnDy3FlVxAzP54eUMsbSF1aoLfQiq2HQ",
         false},
        {hashDatabasePassword("sesame").replace("t=1,", "t=999999999,"), false},
    };
    for (const auto& [hash, tried] : cases) {
        QFile::remove(path);
        const QByteArray content = store("INSERT INTO _store VALUES ('" + hash + "')");
        const QString error = errorOf([&] { read(content, "sesame"); });
        EXPECT_TRUE(tried ? error.isEmpty() : error.contains("Not a valid password."))
            << hash.toStdString() << error.toStdString();
    }
}

TEST_F(DatabaseFileTest, AccessTablesCanBeReadSideBySide)
{
    const Rows whole = read(accessFile());
    const auto file = openDatabaseFile(path);
    const auto first = file->open("Fees");
    Row row;
    first->next(row);
    EXPECT_EQ(namesAndRowsOf(*file->open("Fees")), whole);
    first->next(row);
    EXPECT_EQ(row, whole[2]);
}

TEST_F(DatabaseFileTest, FollowsAMovedRowOnceAndSkipsADeletedOne)
{
    // As Access leaves them: the first row points to the third, and that and the second count as deleted.
    QByteArray content = accessFile();
    const Rows before = read(content);
    const qsizetype slot = firstSlotOf(content);
    const quint32 page = slot / pageSize;
    const auto pointToTheThird = [&](int row) {
        const qsizetype entry = slot + 2 * row;
        qToLittleEndian<quint32>(page << 8 | 2,
                                 content.data() + page * pageSize +
                                     (qFromLittleEndian<quint16>(content.data() + entry) & 0x1FFF));
        content[entry + 1] = static_cast<char>(content[entry + 1] | 0x40);
    };
    pointToTheThird(0);
    EXPECT_THAT(errorOf([&] { read(content); }), HasText("damaged")) << "The third row would be read twice.";
    content[slot + 3] = content[slot + 3] | 0x80;
    content[slot + 5] = content[slot + 5] | 0x80;
    EXPECT_THAT(errorOf([&] { read(content); }), HasText("damaged")) << "The table still counts three rows.";
    // Access leaves tables of a row more than they count.
    for (const char count : {1, 0}) {
        content[6 * pageSize + 16] = count;
        EXPECT_EQ(read(content), (Rows{before[0], before[3]}));
    }
    content[slot + 3] = static_cast<char>(content[slot + 3] & ~0x80);
    pointToTheThird(1);
    EXPECT_THAT(errorOf([&] { read(content); }), HasText("damaged")) << "Two rows would give the third.";
}

TEST_F(DatabaseFileTest, RowsMovedOnceReadAsTheTableAndRowsMovedAgainAreRefused)
{
    const int rows = 300;
    Rows table{{"CODE", "S1"}};
    for (int i = 0; i < rows; ++i)
        table.push_back({QString::number(10'000 + i), 5.0});
    EXPECT_EQ(read(accessFileOfMovedRows(rows, 0)), table);
    EXPECT_EQ(read(accessFileOfMovedRows(rows, 1)), table);
    // As three versions of one file hold 275 rows, one of them moved, where their definition counts 274.
    QByteArray counted = accessFileOfMovedRows(rows, 1);
    qToLittleEndian<quint32>(rows - 1, counted.data() + 6 * pageSize + 16);
    EXPECT_EQ(read(counted), table);
    // Access points a row's first place straight at its newest.
    EXPECT_THAT(errorOf([&] { read(accessFileOfMovedRows(rows, 2)); }), HasText("damaged"));
}

TEST_F(DatabaseFileTest, MemosThatLieInAnotherOrderThanTheirRowsReadAsTheTable)
{
    // Nearly every memo lies on a page other than the last few read, but each is still named once. The
    // 2,000 lie on about a hundred pages, which the table keeps while they have pieces to come.
    const int rows = 2'000;
    const QStringList memos = notes(rows);
    std::vector<int> inOrder(rows);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::vector<int> dealt = inOrder;
    std::ranges::shuffle(dealt, std::mt19937(1));
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"in order", inOrder}, {"dealt out anew", dealt}, {"reversed", {inOrder.rbegin(), inOrder.rend()}}};
    for (const auto& [name, order] : cases) {
        const QByteArray content = accessFileOfDealtMemos(memos, order);
        Rows table{{"CODE", "S1", "Note"}};
        for (int i = 0; i < rows; ++i)
            table.push_back({QString::number(10'000 + i), 5.0, memos[order[i]]});
        EXPECT_EQ(read(content), table) << name;

        size_t memoPages = 0;
        for (qsizetype page = 0; page < content.size(); page += pageSize) {
            memoPages += qFromLittleEndian<quint32>(content.data() + page + 4) == jet::longValueOwner &&
                         content.mid(page, pageSize).contains("Note ");
        }
        jet::File file(path, {});
        jet::TableReader reader(file, 6);
        for (Row row; reader.next(row);) {
        }
        // Whichever piece asks for a page, the first of a value as much as the next of a chain.
        EXPECT_EQ(reader.longValueReads().pagesRead, memoPages) << name;
        // Each piece whole, and no page, since none is named again.
        EXPECT_EQ(4 * file.size() - reader.longValueReads().room, rows * (200 + jet::compressionMark.size()))
            << name;
        // The pages beyond what is mapped of a larger file are read one by one.
        jet::File halfMapped(path, {}, content.size() / 2);
        jet::TableReader halfReader(halfMapped, 6);
        Rows halfRead{table.front()};
        for (Row row; halfReader.next(row);)
            halfRead.push_back(row);
        EXPECT_EQ(halfRead, table) << name;
        EXPECT_EQ(halfReader.longValueReads().pagesRead, memoPages) << name;
    }
    // A chain that takes 512 pages two at a time, while more are kept for pieces that never come.
    const QByteArray turns = accessFileOfMemoTurns(256);
    jet::File file(folder.write("in.mdb", turns), {});
    jet::TableReader reader(file, 6);
    Row row;
    ASSERT_TRUE(reader.next(row));
    EXPECT_EQ(row.back(), Value("x"));
    const jet::File::LongValueReads& reads = reader.longValueReads();
    EXPECT_LT(reads.pagesRead, 3'000);
    // Read from the file mapped into memory, the pages kept hold no copy of it, and the pages mapped are
    // held for them.
    ASSERT_GT(reads.kept.size(), 2'000);
    size_t held = reads.lastPage.size();
    for (const auto& page : reads.kept)
        held += page.bytes.size();
    EXPECT_EQ(held, 0);
    EXPECT_EQ(file.releases(), 0);
    // Memos in the order of their rows keep few, and so let go of them as they go, after each 1,024 read.
    jet::File orderlyFile(folder.write("orderly.mdb", accessFileOfMemos(600, QString(5'000, u'x'))), {});
    jet::TableReader orderly(orderlyFile, 6);
    while (orderly.next(row)) {
    }
    EXPECT_EQ(orderly.longValueReads().pagesRead, 1'800);
    EXPECT_EQ(orderlyFile.releases(), 1);
    // The file lets go of them after each 1,024 read by any of its tables, however few each reads.
    jet::File manyTimes(folder.file("orderly.mdb"), {});
    for (int time = 0; time < 3; ++time) {
        jet::TableReader again(manyTimes, 6);
        for (int i = 0; i < 200 && again.next(row); ++i) {
        }
    }
    EXPECT_EQ(manyTimes.releases(), 1);
}

TEST_F(DatabaseFileTest, PackedMemosOfAnotherWriterDealtOutAnewReadAsTheTable)
{
    // 5,000 rows of 240 memos, 255 on each page of long values, which are more than a table keeps: most of
    // the pieces are read from a page of their own, over 56 pages for each page of the file, yet each once.
    std::vector<int> order(5'000 * 240);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::shuffle(order, std::mt19937(1));
    const QByteArray content = accessFileOfPackedMemos(order);
    jet::File file(folder.write("in.mdb", content), {});
    jet::TableReader reader(file, 6);
    size_t rows = 0;
    size_t equal = 0;
    for (Row row; reader.next(row); ++rows) {
        for (size_t column = 0; column < row.size(); ++column)
            equal +=
                row[column] == Value(QString::number(order[rows * 240 + column]).rightJustified(7, u'0'));
    }
    EXPECT_EQ(rows, 5'000);
    EXPECT_EQ(equal, order.size());
    const jet::File::LongValueReads& reads = reader.longValueReads();
    EXPECT_GT(reads.pagesRead, 56 * file.pageCount());
    EXPECT_LE(reads.pagesRead, order.size());
    EXPECT_EQ(4 * file.size() - reads.room, order.size() * (7 + jet::compressionMark.size()));
}

TEST_F(DatabaseFileTest, AFileCutShortWhileItsMemosAreReadIsDamaged)
{
    // The pages of memos are read from the file mapped into memory, where a page cut off from the file
    // would stop the program. Reversed, the rows near the start of the file name memos near its end.
    const int rows = 2'000;
    const QStringList memos = notes(rows);
    std::vector<int> reversed(rows);
    std::iota(reversed.rbegin(), reversed.rend(), 0);
    const QByteArray content = accessFileOfDealtMemos(memos, reversed);
    const qsizetype cut = content.indexOf("Note 1998 ") / pageSize * pageSize;
    jet::File file(folder.write("in.mdb", content), {});
    jet::TableReader reader(file, 6);
    Row row;
    ASSERT_TRUE(reader.next(row));
    ASSERT_TRUE(QFile::resize(folder.file("in.mdb"), cut));
    EXPECT_THAT(errorOf([&] {
                    while (reader.next(row)) {
                    }
                }),
                HasText("damaged"));
}

TEST_F(DatabaseFileTest, AFileCutBetweenAPieceFoundInItsPageAndItsBytesReadIsDamaged)
{
    // The page parses, as it was read whole; its bytes, read next from the mapped file, are gone.
    std::vector<int> order(100);
    std::iota(order.begin(), order.end(), 0);
    const QByteArray content = accessFileOfDealtMemos(notes(100), order);
    const QString in = folder.write("in.mdb", content);
    jet::File file(in, {});
    jet::TableReader reader(file, 6);
    std::optional<jet::PageNumber> cutAt;
    jet::whenPieceFound([&](jet::PageNumber page) {
        if (!cutAt && QFile::resize(in, qint64{page} * pageSize))
            cutAt = page;
    });
    const auto found = qScopeGuard([] { jet::whenPieceFound({}); });
    Row row;
    EXPECT_THAT(errorOf([&] { reader.next(row); }), HasText("damaged"));
    EXPECT_TRUE(cutAt.has_value());
}

TEST_F(DatabaseFileTest, MemosThatNameTheSamePagesAreRefusedBeforeTheyOutgrowTheFile)
{
    // Read as they claim, the 40 memos of this row of 200 KB would be 40 copies of the first's 80 KB.
    const int memos = 40;
    Columns columns;
    Row row;
    for (int i = 0; i < memos; ++i) {
        columns.push_back({QString("Note%1").arg(i), ColumnType::Memo});
        row.emplace_back(QString(i == 0 ? 40'000 : 600, u'x'));
    }
    AccessWriter writer(path);
    writer.addTable({"Fees", columns}).write(row);
    writer.commit();
    QByteArray content = contentOf(path);
    const auto header = [&](quint32 length) {
        char word[4];
        qToLittleEndian(length, word);
        return content.indexOf(QByteArrayView(word, 4));
    };
    const QByteArray first = content.mid(header(80'000), 12);
    int changed = 0;
    for (qsizetype at = header(0x40000000 | 1200); at >= 0; at = header(0x40000000 | 1200), ++changed)
        content.replace(at, 12, first);
    ASSERT_EQ(changed, memos - 1);
    EXPECT_THAT(errorOf([&] { read(content); }), HasText("again and again"));
}

TEST_F(DatabaseFileTest, MemosThatWalkOneChainOfEmptyPiecesAreRefusedBeforeTheyOutgrowTheFile)
{
    // Each of the 200 memos of this file of 140 KB walks 10 KB of pieces to its 3 bytes: 2 MB in all.
    const QByteArray content = accessFileOfMemoChain(200, 2'560);
    ASSERT_LT(content.size(), 200'000);
    EXPECT_THAT(errorOf([&] { read(content); }), HasText("again and again"));
    // These 200 walk only 520 bytes each, but from 130 pages in turn, and so read 104 MB from the disk.
    const QByteArray spread = accessFileOfMemoSpread(200, 130, 1);
    ASSERT_LT(spread.size(), 700'000);
    EXPECT_THAT(errorOf([&] { read(spread); }), HasText("again and again"));
    // These 2,000 name one piece of 7 bytes: 14 KB in all, but each reads its page again.
    EXPECT_THAT(errorOf([&] { read(accessFileOfMemoChain(2'000, 1)); }), HasText("again and again"));
    // This one names each of a million empty pieces once, but from 4,096 pages in turn, more than are kept:
    // it reads a page for most, many more than 56 for each page of the file, but none twice.
    jet::File file(folder.write("in.mdb", accessFileOfMemoSpread(1, 4'096, 256)), {});
    jet::TableReader reader(file, 6);
    Row row;
    ASSERT_TRUE(reader.next(row));
    EXPECT_EQ(row.back(), Value("x"));
    EXPECT_GT(reader.longValueReads().pagesRead, 56 * file.pageCount());
    EXPECT_LE(reader.longValueReads().pagesRead, 4'096 * 256 + 1);
    // Each page's pieces still to come are counted once, however often it is read.
    EXPECT_EQ(reader.longValueReads().pagesCounted, 4'097);
}

TEST_F(DatabaseFileTest, MemoChainsThatRunIntoThoseOfEarlierRowsAreRefusedNamingTheLimit)
{
    // 2,000 rows of 20 memos, each a chain that runs on into the piece of the memo before, as later rounds
    // of edits link into the chains of earlier ones: mdbtools reads every row, so the file is not damaged.
    const QString in = folder.write("in.mdb", accessFileOfLinkedMemos(2'000, 20, 1));
    EXPECT_EQ(mdbtools::rows(in, "Fees").size(), 2'000);
    jet::File file(in, {});
    jet::TableReader reader(file, 6);
    EXPECT_THAT(errorOf([&] {
                    for (Row row; reader.next(row);) {
                    }
                }),
                HasText("would read the file more than 4 times over"));
    // Each piece named again is charged its page, and so the room is spent after about as many pages
    // read as the file has four times over.
    const jet::File::LongValueReads& reads = reader.longValueReads();
    EXPECT_LT(reads.room, pageSize);
    EXPECT_LE(reads.pagesRead, 4 * file.pageCount());
}

TEST_F(DatabaseFileTest, StoresLaidOutByOtherToolsAndYearsOfEditsReadWhole)
{
    // Each of the 2,000 rows holds a code of five letters. Those stored before a column was added hold none
    // of it, yet give its default: dozens of values and texts each from a dozen bytes.
    const QString codes = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO Fees SELECT printf('%05d', 10000 + i)";
    const auto added = [](int count, const QString& declared) {
        QString sql;
        for (int i = 1; i <= count; ++i)
            sql += QString("ALTER TABLE Fees ADD X%1 %2; ").arg(i).arg(declared);
        return sql;
    };
    const QString payer = "Medicare Part B physician fee schedule";
    const QString visit = QString::fromUtf8("診察料").repeated(30);
    const std::tuple<const char*, QString, Value> cases[] = {
        {"ten fees and counts added, a tenth of them given later",
         "CREATE TABLE Fees (CPT TEXT, MOD TEXT); " + codes + ", IIF(i % 7 = 0, '26', NULL) FROM n; " +
             added(10, "REAL") + "UPDATE Fees SET X10 = 100 + rowid * 0.25 WHERE rowid % 10 = 0; VACUUM;",
         Value(600.0)},
        {"a dozen texts added with a default of 38 letters",
         "CREATE TABLE Fees (CPT TEXT); " + codes + " FROM n; " + added(12, "TEXT DEFAULT '" + payer + "'"),
         Value(payer)},
        {"150 fees added, none given",
         "CREATE TABLE Fees (CPT TEXT); " + codes + " FROM n; " + added(150, "REAL"), Value()},
        // SQLite takes each of these defaults as a text, as a tool that imports text into SQLite writes them.
        {"ten fees and counts added as texts of 0, and a note in double quotes",
         "CREATE TABLE Fees (CPT TEXT); " + codes + " FROM n; " + added(10, "TEXT DEFAULT 0") +
             "ALTER TABLE Fees ADD Note VARCHAR(20) DEFAULT \"see chart\";",
         Value("see chart")},
        {"payers added as a bare word, a blob and a signed text",
         "CREATE TABLE Fees (CPT TEXT); " + codes + " FROM n; " +
             "ALTER TABLE Fees ADD P1 TEXT DEFAULT none_available; ALTER TABLE Fees ADD P2 TEXT DEFAULT "
             "x'6e6f6e65'; ALTER TABLE Fees ADD P3 TEXT DEFAULT +'none';",
         Value("none")},
        // SQLite's own check reports what these give to the rows stored before, by the rules on declared
        // types.
        {"a flag added as TRUE to a text",
         "CREATE TABLE Fees (CPT TEXT); " + codes + " FROM n; " +
             "ALTER TABLE Fees ADD Old VARCHAR(10) DEFAULT TRUE; ALTER TABLE Fees ADD Flag TEXT DEFAULT "
             "TRUE;",
         Value(1)},
        {"columns of other types added to a strict table",
         "CREATE TABLE Fees (CPT TEXT) STRICT; " + codes + " FROM n; " +
             "ALTER TABLE Fees ADD Units INTEGER DEFAULT ''; ALTER TABLE Fees ADD Fee REAL DEFAULT x'31'; "
             "ALTER TABLE Fees ADD Flag TEXT DEFAULT TRUE;",
         Value(1)},
        {"notes of three bytes a letter in UTF-8 and two in UTF-16",
         "PRAGMA encoding = 'UTF-16le'; CREATE TABLE Fees (CPT TEXT, Notes TEXT); " + codes + ", '" + visit +
             "' FROM n;",
         Value(visit)}};
    for (const auto& [name, sql, last] : cases) {
        QFile::remove(path);
        outputOfPython("import sqlite3, sys; sqlite3.connect(sys.argv[1]).executescript(sys.argv[2])",
                       {path, sql});
        const auto file = openDatabaseFile(path);
        Rows rows;
        EXPECT_EQ(errorOf([&] { rows = namesAndRowsOf(*file->open("Fees")); }), "") << name;
        EXPECT_EQ(rows.size(), 2'001) << name;
        if (!rows.empty()) {
            EXPECT_EQ(rows.back().back(), last) << name;
        }
    }
}

TEST_F(DatabaseFileTest, DefaultsAreChargedToTheRowsThatLackThemAndSharedByThem)
{
    // Every row gives its own notes, under a default that would give 140 MB were it given in each.
    const QString rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO Fees SELECT printf('%05d', i), %1 FROM n; ";
    changedStore("DROP TABLE Fees; CREATE TABLE Fees (Code TEXT DEFAULT NULL, Notes TEXT DEFAULT '" +
                 QString(70'000, 'x') + "', Payer TEXT DEFAULT 'Medicare'); " +
                 rows.arg("'seen', 'Medicare'"));
    Rows read;
    EXPECT_EQ(errorOf([&] { read = namesAndRowsOf(*openDatabaseFile(path)->open("Fees")); }), "");
    ASSERT_EQ(read.size(), 2'001);
    EXPECT_EQ(read.back(), (Row{"02000", "seen", "Medicare"}));
    // The rows stored before a column was added give one text of its default.
    changedStore(rows.arg("i") +
                 "ALTER TABLE Fees ADD Payer TEXT DEFAULT 'Medicare Part B physician fee schedule';");
    read = namesAndRowsOf(*openDatabaseFile(path)->open("Fees"));
    ASSERT_EQ(read.size(), 2'001);
    for (const Row& row : read | std::views::drop(2))
        EXPECT_EQ(row.back().text().constData(), read[1].back().text().constData())
            << row[0].text().toStdString();
}

TEST_F(DatabaseFileTest, ATableIsReadAloneWhateverItIsNamed)
{
    // Beside the table read, 20,000 codes whose check would take some hundreds of thousands of SQLite's
    // steps, and a strict table whose values SQLite's own check on declared types reports.
    const QString beside = "CREATE TABLE Big (Code TEXT NOT NULL, Fee DOUBLE NOT NULL); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO Big SELECT printf('%05d', i), i FROM n; "
                           "CREATE TABLE Odd (X INTEGER) STRICT; INSERT INTO Odd VALUES (1); ALTER TABLE Odd "
                           "ADD Y INTEGER DEFAULT '';"
                           "CREATE TABLE \"%1\" (Code TEXT, Fee DOUBLE); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                           "INSERT INTO \"%1\" SELECT printf('%05d', i), i FROM n;";
    for (const char* name : {"2025", "0", "-1", "1e3", "0x10", "+7 fees", "2025 fees", "Fees2025"}) {
        changedStore(beside.arg(name));
        const auto file = openDatabaseFile(path);
        stopSqliteAfter(*file, 1'000);
        Rows rows;
        EXPECT_EQ(errorOf([&] { rows = namesAndRowsOf(*file->open(name)); }), "") << name;
        EXPECT_EQ(rows.size(), 101) << name;
        EXPECT_LT(sqliteThousandSteps(*file), 10) << name;
    }
}

TEST_F(DatabaseFileTest, ATableThatGivesMoreThanAnyFileOfFeesIsRefusedAtOnceNamingTheLimit)
{
    // SQLite reads both whole: 20,001 rows of 260 KB that gain 2,000 columns, and 1,000 rows that gain a
    // default of a million letters, written into the schema as ALTER TABLE writes them. The first is refused
    // before its rows are read, the second after a tenth of them.
    const QString rows =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Fees SELECT printf('%05d', i), i FROM n; PRAGMA writable_schema = ON; "
        "UPDATE sqlite_schema SET sql = 'CREATE TABLE Fees (Code TEXT, Fee DOUBLE' || %2 || ')'; "
        "PRAGMA schema_version = 9;";
    QString columns;
    for (int i = 3; i <= 2'000; ++i)
        columns += QString(", S%1 REAL").arg(i);
    const std::tuple<const char*, int, QString, QString> cases[] = {
        {"2,000 columns added", 20'001, "'" + columns + "'",
         "Its table Fees has more than 40 million values"},
        {"a default of a million letters", 1'000,
         "', Notes TEXT DEFAULT ''' || printf('%.*c', 1000000, 'x') || ''''",
         "its table Fees give more than 128 MB of text"}};
    for (const auto& [name, count, sql, limit] : cases) {
        changedStore(rows.arg(count).arg(sql));
        const auto file = openDatabaseFile(path);
        stopSqliteAfter(*file, 1'000);
        EXPECT_THAT(errorOf([&] { namesAndRowsOf(*file->open("Fees")); }),
                    AllOf(HasText(path), HasText(limit)))
            << name;
        // A few steps for each row counted or read, where reading them all takes a few for each value: 200
        // million here.
        EXPECT_LT(sqliteThousandSteps(*file), 1'000) << name;
    }
}

TEST_F(DatabaseFileTest, ACatalogueBeyondWhatIsReadIsRefusedAtOnceNamingTheLimit)
{
    // SQLite reads a catalogue in a time that grows with the square of its entries.
    folder.write("in.mdb", sqliteFileOfTables(25'000));
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("more than 20,000 entries"));
    // SQLite holds this view of 6 MB in some 180 MB, in no steps of its own.
    QFile::remove(path);
    outputOfPython(
        "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute('PRAGMA writable_schema = ON'); "
        "c.execute(\"INSERT INTO sqlite_schema VALUES ('view', 'Shown', 'Shown', 0, ?)\", "
        "('CREATE VIEW Shown AS SELECT 1 WHERE 1 IN (' + ','.join(['1'] * 3000000) + ')',)); "
        "c.commit()",
        {path});
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("takes more than 128 MB to read"));
    // SQLite holds these 1,000 tables of 2,000 columns in some 50 MB, but reads them for seconds.
    QFile::remove(path);
    outputOfPython(R"py(
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.executescript('BEGIN; ' + ''.join(f'CREATE TABLE T{i} (CPT TEXT); ' for i in range(1000)) + 'COMMIT;')
c.execute('PRAGMA writable_schema = ON')
c.execute("UPDATE sqlite_schema SET sql = 'CREATE TABLE ' || name || ' (CPT TEXT' || ? || ')'",
          (''.join(f', S{j} REAL' for j in range(1, 2000)),))
c.commit())py",
                   {path});
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }),
                HasText("has more than 1 million columns and terms to read"));
}

TEST_F(DatabaseFileTest, TheCatalogueOfABillingSystemIsRead)
{
    // 1,000 tables of 30 columns, each with three triggers that keep a record of its changes, and 200
    // views, beside a table of fees. SQLite holds it in some 28 MB.
    outputOfPython(R"py(
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
columns = ', '.join(f"Column{j} VARCHAR(50) NOT NULL DEFAULT ''" for j in range(30))
c.executescript('BEGIN; CREATE TABLE Audit (T TEXT, Op TEXT, Id INTEGER, Changed TEXT, At TEXT); ' +
                ''.join(f'CREATE TABLE T{i} (Id INTEGER PRIMARY KEY, {columns}); ' for i in range(1000)) +
                "CREATE TABLE Fees (Code TEXT, Fee REAL); INSERT INTO Fees VALUES ('99213', 88.95); COMMIT;")
entries = []
for i in range(1000):
    for change, row in [('INSERT', 'NEW'), ('UPDATE', 'NEW'), ('DELETE', 'OLD')]:
        values = ', '.join(f"'Column{j}', {row}.Column{j}" for j in range(30))
        entries.append(('trigger', f'T{i}{change}', f'T{i}',
                        f"CREATE TRIGGER T{i}{change} AFTER {change} ON T{i} BEGIN INSERT INTO Audit VALUES "
                        f"('T{i}', '{change}', {row}.Id, json_object({values}), CURRENT_TIMESTAMP); END"))
for v in range(200):
    shown = ', '.join(f'a.Column{j}, b.Column{j}' for j in range(15))
    entries.append(('view', f'V{v}', f'V{v}',
                    f"CREATE VIEW V{v} AS SELECT a.Id, {shown} FROM T{v} a JOIN T{v + 1} b ON a.Id = b.Id "
                    f"WHERE a.Column4 LIKE '%x%' ORDER BY a.Column1"))
c.execute('PRAGMA writable_schema = ON')
c.executemany('INSERT INTO sqlite_schema VALUES (?, ?, ?, 0, ?)', entries)
c.commit())py",
                   {path});
    const auto file = openDatabaseFile(path);
    EXPECT_EQ(file->tables().size(), 1'002);
    EXPECT_EQ(namesAndRowsOf(*file->open("Fees")), (Rows{{"Code", "Fee"}, {"99213", 88.95}}));
}

TEST_F(DatabaseFileTest, PagesThatNameTheNextHundredsOfTimesAreRefusedWithinTheRowsThatTheFileCouldHold)
{
    // Ten pages of the table's tree each name the next 400 times and the last names a leaf: 10^26 rows of a
    // file of 300 KB, which SQLite's own count would walk for ever.
    changedStore("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                 "INSERT INTO Fees SELECT printf('%05d', i), i FROM n",
                 R"(
def word(at, size): return int.from_bytes(b[at:at + size], 'big')
o = (root - 1) * 4096
cells = [word(o + 12 + 2 * i, 2) for i in range(word(o + 3, 2))]
leaves = [word(o + c, 4) for c in cells]
chain = leaves[1:11]
for page, child in zip(chain, chain[1:] + leaves[:1]):
    p = (page - 1) * 4096
    b[p:p + 4096] = bytes(4096)
    start = 4096 - 5 * 400
    b[p] = 5
    b[p + 3:p + 7] = (400).to_bytes(2, 'big') + start.to_bytes(2, 'big')
    b[p + 8:p + 12] = child.to_bytes(4, 'big')
    for i in range(400):
        b[p + 12 + 2 * i:p + 14 + 2 * i] = (start + 5 * i).to_bytes(2, 'big')
        b[p + start + 5 * i:p + start + 5 * i + 5] = child.to_bytes(4, 'big') + bytes([1])
for c in cells + [8]:
    b[o + c:o + c + 4] = chain[0].to_bytes(4, 'big'))");
    const auto file = openDatabaseFile(path);
    stopSqliteAfter(*file, 1'000);
    EXPECT_THAT(errorOf([&] { file->open("Fees"); }), HasText("damaged"));
    // About seven for each of the 60,000 rows that a file of its size could hold.
    EXPECT_LT(sqliteThousandSteps(*file), 1'000);
}

TEST_F(DatabaseFileTest, RowsAddedAfterTheTableWasCountedAreRefused)
{
    changedStore("INSERT INTO Fees VALUES ('99213', 1)");
    const auto file = openDatabaseFile(path);
    const auto rows = file->open("Fees");
    outputOfPython("import sqlite3, sys; sqlite3.connect(sys.argv[1]).executescript(sys.argv[2])",
                   {path, "INSERT INTO Fees VALUES ('99214', 2)"});
    EXPECT_THAT(errorOf([&] { namesAndRowsOf(*rows); }), HasText("changed while it was read"));
}

TEST_F(DatabaseFileTest, WhatIsNoWholeDatabaseGivesOneErrorNamingTheFile)
{
    const QByteArray sqlite = store();
    const QByteArray access = accessFile();
    const auto changed = [&](qsizetype offset, quint32 number) {
        QByteArray content = access;
        qToLittleEndian(number, content.data() + offset);
        return content;
    };
    const qsizetype chain = access.indexOf(QByteArray("x\0x\0x\0", 6)) - 4;
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"text", "Code,Fee\r\n99213,88.95\r\n"},
        {"header only", access.left(100)},
        {"cut in a page", access.chopped(1)},
        {"cut at a page", access.left(9 * pageSize)},
        {"store cut in a page", sqlite.chopped(1)},
        {"store cut at a page", sqlite.chopped(pageSize)},
        {"definition in a circle", changed(6 * pageSize + 4, 6)},
        {"memo in a circle", changed(chain, chain / pageSize << 8)},
        {"memo that ends early", changed(chain, 0)},
        {"wiped data page", changed(firstSlotOf(access) - 14, 0)},
        {"row beyond its page", changed(firstSlotOf(access), 0x1FFF)},
        // The first leaf would be read twice and the last never.
        {"store's pages naming a leaf twice",
         changedStore("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                      "INSERT INTO Fees SELECT printf('%05d', i), i FROM n",
                      "o = (root - 1) * 4096; c = int.from_bytes(b[o + 12:o + 14], 'big'); "
                      "b[o + 8:o + 12] = b[o + c:o + c + 4]")},
        // The first of the two pages that the text goes on to names itself as the next.
        {"store's text going on in a circle",
         changedStore("INSERT INTO Fees VALUES (printf('%.*c', 12000, 'x'), 1)",
                      "b[root * 4096:root * 4096 + 4] = (root + 1).to_bytes(4, 'big')")},
        // Worked out as it is read, such a column could be as long and as slow as its author likes.
        {"store's generated column",
         changedStore("ALTER TABLE Fees ADD Big TEXT AS (printf('%.*c', 1000, 'x')); "
                      "INSERT INTO Fees VALUES ('99213', 1)")}};
    for (const auto& bad : cases)
        EXPECT_THAT(errorOf([&] { read(bad.second); }), HasText(path)) << bad.first;
    EXPECT_THAT(errorOf([&] { openDatabaseFile(folder.file("none.mdb")); }), HasText("does not exist"));
    folder.write("in.mdb", sqliteFileOfTables(2'000));
    EXPECT_EQ(openDatabaseFile(path)->tables().size(), 2'000);
    // A file of tables is held to the size of the other readers' input, but a store of ours, which grows with
    // its sessions, is not where it is opened as one.
    changedStore("INSERT INTO Fees VALUES ('99213', 1)");
    QFile::resize(path, (qint64{256} << 20) + pageSize);
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path, {}, FileSource::OurStore); }),
                HasText("larger than 256 MB"));
    folder.write("in.mdb", sqlite);
    QFile::resize(path, (qint64{256} << 20) + pageSize);
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("larger than 256 MB"));
    EXPECT_EQ(openDatabaseFile(path, {}, FileSource::OurStore)->tables(),
              QStringList({"Odd \" name", "Fees"}));
    EXPECT_EQ(folder.entries(), QStringList{"in.mdb"});
}

TEST_F(DatabaseFileTest, AStoreWithAWriteAheadLogIsReadWithItAndLeftAsItWas)
{
    // The note is only in the log, and is longer than the file without it.
    outputOfPython(R"py(
import os, shutil, sqlite3, sys, tempfile
folder = tempfile.mkdtemp()
made = os.path.join(folder, 'made.db')
connection = sqlite3.connect(made)
connection.execute('PRAGMA journal_mode = WAL')
connection.executescript("CREATE TABLE Fees (Code TEXT, Notes LONGTEXT); "
                         "INSERT INTO Fees VALUES ('99213', printf('%.*c', 20000, 'x'))")
shutil.copy(made, sys.argv[1])
shutil.copy(made + '-wal', sys.argv[1] + '-wal')
connection.close()
shutil.rmtree(folder))py",
                   {path});
    ASSERT_LT(QFileInfo(path).size(), 20'000);
    EXPECT_EQ(namesAndRowsOf(*openDatabaseFile(path)->open("Fees")),
              (Rows{{"Code", "Notes"}, {"99213", QString(20'000, 'x')}}));
    EXPECT_EQ(folder.entries(), QStringList({"in.mdb", "in.mdb-wal"}));
    QFile::resize(path + "-wal", qint64{256} << 20);
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("larger than 256 MB"));

    // A log that is no regular file is refused before anything is copied, or waits on a pipe's writer.
    QFile::remove(path + "-wal");
    ASSERT_TRUE(QFile::link(folder.file("none"), path + "-wal"));
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("in.mdb-wal is not a regular file"));
    QFile::remove(path + "-wal");
    ASSERT_EQ(mkfifo(QFile::encodeName(path + "-wal").constData(), 0600), 0);
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("in.mdb-wal is not a regular file"));
}

TEST_F(DatabaseFileTest, AJournalThatIsNoRegularFileIsRefusedAndNotWaitedOn)
{
    // SQLite opens a journal to see whether it is hot: zeros would be taken for one to roll back, and a pipe
    // would wait for its writer.
    store();
    const QString journal = path + "-journal";
    ASSERT_TRUE(QFile::link("/dev/zero", journal));
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("in.mdb-journal is not a regular file"));
    QFile::remove(journal);
    const HeldPipe pipe(journal);
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("in.mdb-journal is not a regular file"));
}

TEST_F(DatabaseFileTest, AFileWhoseWriterDiedInTheMiddleOfAChangeIsReadAsItWasBeforeAndLeftAsItIs)
{
    // The writer doubled every fee, wrote some of them to the file and died.
    outputOfPython(R"py(
import os, sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.executescript("CREATE TABLE Fees (Code TEXT, Fee DOUBLE); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                "SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO Fees SELECT printf('%05d', i), i FROM n")
c.execute('PRAGMA cache_size = 10')
c.execute('BEGIN')
c.execute('UPDATE Fees SET Fee = 2 * Fee')
sys.stdout.flush()
os._exit(0))py",
                   {path});
    const QString journal = path + "-journal";
    const QByteArray file = contentOf(path);
    const QByteArray journalContent = contentOf(journal);
    ASSERT_GT(journalContent.size(), 0);
    Rows expected{{"Code", "Fee"}};
    for (int i = 1; i <= 20'000; ++i)
        expected.push_back({QString("%1").arg(i, 5, 10, QChar('0')), double(i)});
    for (const FileSource source : {FileSource::Anyone, FileSource::OurStore}) {
        Rows rows;
        EXPECT_EQ(errorOf([&] { rows = namesAndRowsOf(*openDatabaseFile(path, {}, source)->open("Fees")); }),
                  "");
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(folder.entries(), QStringList({"in.mdb", "in.mdb-journal"}));
        EXPECT_EQ(contentOf(path), file);
        EXPECT_EQ(contentOf(journal), journalContent);
    }

    // A change to several files ends the journal of each in the name of its own, which SQLite would open and,
    // finding that it names no journal still to roll back, delete. While it is there the change is rolled
    // back.
    const QByteArray named = QFile::encodeName(folder.write("in.mdb-mj01", "the user's own"));
    QByteArray record(4, 0);
    qToBigEndian<quint32>(0x40000000 / pageSize + 1, record.data());
    record += named;
    for (const quint32 number : {quint32(named.size()), std::accumulate(named.begin(), named.end(), 0u)}) {
        QByteArray word(4, 0);
        qToBigEndian(number, word.data());
        record += word;
    }
    folder.write("in.mdb-journal", journalContent + record + QByteArray::fromHex("d9d505f920a163d7"));
    const QByteArray namingJournal = contentOf(journal);
    EXPECT_EQ(namesAndRowsOf(*openDatabaseFile(path)->open("Fees")), expected);
    EXPECT_EQ(contentOf(folder.file("in.mdb-mj01")), "the user's own");
    EXPECT_EQ(contentOf(journal), namingJournal);
    // Once it is gone the change was made whole, and the file is read as SQLite reads a copy of both.
    QFile::remove(folder.file("in.mdb-mj01"));
    double sum = 0;
    for (const Row& row : namesAndRowsOf(*openDatabaseFile(path)->open("Fees")) | std::views::drop(1))
        sum += row[1].number().value_or(0);
    EXPECT_EQ(QString::number(sum, 'f', 0), outputOfPython(R"py(
import os, shutil, sqlite3, sys, tempfile
folder = tempfile.mkdtemp()
copy = os.path.join(folder, 'copy.db')
shutil.copy(sys.argv[1], copy)
shutil.copy(sys.argv[1] + '-journal', copy + '-journal')
print('%.0f' % sqlite3.connect(copy).execute('SELECT sum(Fee) FROM Fees').fetchone()[0], end='')
shutil.rmtree(folder))py",
                                                           {path}));
    EXPECT_EQ(contentOf(journal), namingJournal);
}

TEST_F(DatabaseFileTest, AFileReachedThroughALinkIsReadWithTheLogAndJournalBesideTheFileItself)
{
    // 5,000 codes are in the file and 3,000 more only in its log.
    QDir(folder.path()).mkdir("real");
    const QString real = folder.file("real/x.db");
    outputOfPython(R"py(
import os, shutil, sqlite3, sys, tempfile
folder = tempfile.mkdtemp()
made = os.path.join(folder, 'made.db')
c = sqlite3.connect(made, isolation_level=None)
c.execute('PRAGMA journal_mode = WAL')
codes = "WITH RECURSIVE n(i) AS (SELECT %d UNION ALL SELECT i + 1 FROM n WHERE i < %d) " \
        "INSERT INTO Fees SELECT printf('%%05d', i) FROM n"
c.executescript("CREATE TABLE Fees (Code TEXT); " + codes % (1, 5000))
c.execute('PRAGMA wal_checkpoint(TRUNCATE)')
c.executescript(codes % (5001, 8000))
shutil.copy(made, sys.argv[1])
shutil.copy(made + '-wal', sys.argv[1] + '-wal')
c.close()
shutil.rmtree(folder))py",
                   {real});
    ASSERT_TRUE(QFile::link(real, path));
    EXPECT_EQ(namesAndRowsOf(*openDatabaseFile(path)->open("Fees")).size(), 8'001);
    EXPECT_EQ(QDir(folder.file("real")).entryList(QDir::Files), QStringList({"x.db", "x.db-wal"}));
    QFile::remove(real + "-wal");
    const HeldPipe pipe(real + "-journal");
    EXPECT_THAT(errorOf([&] { openDatabaseFile(path); }), HasText("x.db-journal is not a regular file"));
}

TEST_F(DatabaseFileTest, ACopyLeftByAReaderThatWasKilledIsRemovedByTheNextAndAtTheStart)
{
    changedStore("PRAGMA journal_mode = WAL");
    // A reader that was killed while it read, and so left its copy.
    const auto killedReader = [&] {
        const pid_t reader = fork();
        if (reader == 0) {
            openDatabaseFile(path).release();
            _exit(0);
        }
        int status = 0;
        if (reader < 0 || waitpid(reader, &status, 0) != reader || !copiesRead().contains(reader))
            throw std::runtime_error("No copy was left.");
        return reader;
    };
    const qint64 reader = killedReader();
    const auto file = openDatabaseFile(path);
    EXPECT_FALSE(copiesRead().contains(reader));
    ASSERT_TRUE(copiesRead().contains(QCoreApplication::applicationPid()));
    // As the program starts, and not that of the file being read.
    const qint64 other = killedReader();
    removeAbandonedCopies();
    EXPECT_FALSE(copiesRead().contains(other));
    EXPECT_TRUE(copiesRead().contains(QCoreApplication::applicationPid()));
}

TEST_F(DatabaseFileTest, AMutatedFileIsReadOrRefused)
{
    const QByteArray sqlite = store();
    std::mt19937 random(1);
    for (const QByteArray& original : {sqlite, accessFile()}) {
        // Most bytes are padding; the others and their neighbours carry the structure.
        std::vector<qsizetype> places;
        for (qsizetype i = 0; i + 2 < original.size(); ++i) {
            if (original[i] != 0 && original[i] != 'x')
                places.push_back(i);
        }
        int refused = 0;
        for (int round = 0; round < 600; ++round) {
            QByteArray content = original;
            for (int i = 0; i < 4; ++i)
                content[places[random() % places.size()] + random() % 3] = static_cast<char>(random());
            const QString error = errorOf([&] { read(content); });
            EXPECT_TRUE(error.isEmpty() || error.startsWith(path)) << error.toStdString();
            refused += !error.isEmpty();
        }
        EXPECT_GT(refused, 0);
    }
}

} // namespace
} // namespace velumo
