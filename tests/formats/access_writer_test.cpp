#include "formats/access/access_writer.h"
#include "formats/database_file.h"
#include "support/access_judge.h"
#include "support/testing.h"

namespace velumo {
namespace {

using enum ColumnType;
using testing::AllOf;
using testing::IsEmpty;

class AccessWriterTest : public testing::Test {
protected:
    void write(const AccessTable& table, const Rows& rows) const
    {
        AccessWriter writer(path);
        RowSink& sink = writer.addTable(table);
        for (const Row& row : rows)
            sink.write(row);
        writer.commit();
    }

    Rows readBack(const QString& table) const
    {
        const auto file = openDatabaseFile(path);
        const auto source = file->open(table);
        Rows rows;
        for (Row row; source->next(row);)
            rows.push_back(row);
        return rows;
    }

    ScratchFolder folder;
    const QString path = folder.file("out.mdb");
};

TEST_F(AccessWriterTest, EveryTypeReadsBackWithNullApartFromEmpty)
{
    const Rows rows{{1, -32768, 2147483647, 0.1 + 0.2, "2025-01-31 13:14:15", "é€ Ω", "short"},
                    {0, 0, -1, -31.5, "1999-12-31", "", ""},
                    {0, {}, {}, {}, {}, {}, {}},
                    {1, 7, 8, 100, "2025-02-01", "café", "ab"}};
    write({"2025 Fees",
           {{"On", YesNo},
            {"Small", Integer},
            {"Big", Long},
            {"Fee", Double},
            {"When", Date},
            {"1st name", Text, 8},
            {"Notes", Memo}},
           {{"Key", "small", true}, {"By fee", "Fee"}}},
          rows);

    EXPECT_EQ(outputOf("mdb-ver", {path}), "JET4\n");
    EXPECT_EQ(mdbtools::columns(path, "2025 Fees"),
              QStringList({"On YesNo", "Small Integer", "Big Long", "Fee Double", "When Date",
                           "1st name Text(8)", "Notes Memo"}));
    EXPECT_EQ(mdbtools::indexes(path, "2025 Fees"),
              QStringList({"INDEX By fee (Fee)", "UNIQUE INDEX Key (Small)"}));
    EXPECT_EQ(mdbtools::rows(path, "2025 Fees"),
              (Rows{{"1", "-32768", "2147483647", "0.3", "2025-01-31 13:14:15", "é€ Ω", "short"},
                    {"0", "0", "-1", "-31.5", "1999-12-31 00:00:00", "", ""},
                    {"0", {}, {}, {}, {}, {}, {}},
                    {"1", "7", "8", "100", "2025-02-01 00:00:00", "café", "ab"}}));
    EXPECT_EQ(readBack("2025 fees"), rows);
}

TEST_F(AccessWriterTest, HoldsAnyNumberOfTables)
{
    AccessWriter(path).commit();
    EXPECT_THAT(mdbtools::tables(path), IsEmpty());
    EXPECT_THAT(openDatabaseFile(path)->tables(), IsEmpty());

    AccessWriter writer(path);
    QStringList names;
    for (int i = 150; i > 0; --i) {
        names.push_back(QString("DATA%1").arg(i));
        writer.addTable({names.back(), {{"N", Long}}, {{.name = "Key", .column = "N", .primary = true}}})
            .write({i});
    }
    writer.addTable({"Empty", {{"Strict", Text, 5, false}, {"Lax", Memo}}});
    names.push_back("Empty");
    writer.commit();

    EXPECT_EQ(mdbtools::tables(path), names);
    EXPECT_EQ(openDatabaseFile(path)->tables(), names);
    EXPECT_EQ(mdbtools::rows(path, "DATA3"), Rows{{"3"}});
    EXPECT_EQ(mdbtools::indexes(path, "DATA3"), QStringList{"PRIMARY KEY (N)"});
    EXPECT_THAT(mdbtools::rows(path, "Empty"), IsEmpty());
    EXPECT_EQ(mdbtools::columnsAllowingZeroLength(path, "Empty"), QStringList{"Lax"});
}

TEST_F(AccessWriterTest, AWideDefinitionSpansPages)
{
    AccessTable table{"Wide"};
    QStringList names;
    Row row;
    for (int i = 0; i < 255; ++i) {
        names.push_back(QString("A column with a long name %1").arg(i));
        table.columns.push_back({names.back(), i % 4 == 0 ? Memo : Text, 10});
        row.emplace_back(QString::number(i));
    }
    write(table, {row});
    EXPECT_EQ(mdbtools::columnNames(path, "Wide"), names);
    EXPECT_EQ(mdbtools::columnsAllowingZeroLength(path, "Wide"), names);
    EXPECT_EQ(mdbtools::rows(path, "Wide"), Rows{row});
    EXPECT_EQ(readBack("Wide"), Rows{row});
}

TEST_F(AccessWriterTest, MemosOfEverySizeStayWhole)
{
    Rows rows;
    for (const int length : {62, 63, 512, 513, 2038, 2039, 4072, 4073, 50'000}) {
        QString text;
        while (text.size() < length)
            text += QString::number(text.size()) + ' ';
        rows.push_back({text.left(length), QString(text.left(length - 1) + u'Ω')});
    }
    write({"T", {{"A", Memo}, {"B", Memo}}}, rows);
    EXPECT_EQ(mdbtools::rows(path, "T"), rows);
    EXPECT_EQ(readBack("T"), rows);
}

TEST_F(AccessWriterTest, ATableMayOutgrowOneBitmapPage)
{
    // One row to a page, and a page of the usage map covers 32,736.
    constexpr int count = 33'000;
    AccessTable table{"T", {{"N", Long}}};
    for (int i = 0; i < 254; ++i)
        table.columns.push_back({QString("F%1").arg(i), Double});
    AccessWriter writer(path);
    RowSink& sink = writer.addTable(table);
    Row row(255);
    for (int i = 0; i < count; ++i) {
        row[0] = i;
        sink.write(row);
    }
    writer.commit();

    EXPECT_EQ(outputOf("sh", {"-c", "mdb-export -H \"$0\" T | cut -d, -f1 | sed -n '$=;$p'", path}),
              "33000\n32999\n");
    const auto file = openDatabaseFile(path);
    const auto source = file->open("T");
    int read = 0;
    while (source->next(row))
        ASSERT_EQ(row[0], Value(read++));
    EXPECT_EQ(read, count);
}

TEST_F(AccessWriterTest, ConvertsAsADatabaseWould)
{
    write({"T", {{"A", Text}, {"B", Double}, {"C", Long}, {"D", YesNo}, {"E", Date}}},
          {{100.0, "$1,234.50", "2.5", "True", "1800-03-01 06:00:00"}, {31.5, 3, 3.5, {}, 45000}});
    EXPECT_EQ(readBack("T"),
              (Rows{{"100", 1234.5, 2, 1, "1800-03-01 06:00:00"}, {"31.5", 3, 4, 0, "2023-03-15"}}));
}

TEST_F(AccessWriterTest, ALoneHalfOfACharacterIsWrittenAsAReplacementCharacter)
{
    const QString broken = QString("Note ") + QChar(0xD83D) + 'b' + QChar(0xDE00);
    const QString whole = "Note \uFFFDb\uFFFD";
    write({"T", {{broken, Text, 10}, {"Long", Memo}}}, {{broken, broken}});
    EXPECT_EQ(mdbtools::columnNames(path, "T"), (QStringList{whole, "Long"}));
    EXPECT_EQ(mdbtools::rows(path, "T"), (Rows{{whole, whole}}));
}

TEST_F(AccessWriterTest, RefusesAValueRatherThanCutIt)
{
    const std::pair<Column, Value> cases[] = {
        {{"Col", Text, 3}, "four"},          {{"Col", Text, 3}, 1234}, {{"Col", Text, 3, false}, ""},
        {{"Col", Memo}, QString(u'\uFEFF')}, {{"Col", Double}, "n/a"}, {{"Col", Double}, qInf()},
        {{"Col", Integer}, 32768},           {{"Col", Long}, 3e9},     {{"Col", Date}, "2025-02-30"},
        {{"Col", YesNo}, "perhaps"}};
    for (const auto& bad : cases) {
        EXPECT_THAT(errorOf([&] {
                        write({"Fees", {bad.first}}, {{bad.second}});
                    }),
                    AllOf(HasText(path), HasText("Fees"), HasText("Col")));
    }
    AccessTable wide{"Fees"};
    for (int i = 0; i < 255; ++i)
        wide.columns.push_back({QString::number(i)});
    EXPECT_THAT(errorOf([&] { write(wide, {Row(255, QString(255, u'Ω'))}); }), HasText("too large"));
    EXPECT_THAT(errorOf([&] { write(wide, {{"one"}}); }), HasText("does not match"));
    EXPECT_THAT(folder.entries(), IsEmpty());
}

TEST_F(AccessWriterTest, ARepeatedKeyIsRefusedAndTheTableGoesOn)
{
    AccessWriter writer(path);
    RowSink& sink = writer.addTable(
        {"T", {{"Code"}, {"Alias"}}, {{"Second", "Alias", true}, {"Key", "Code", false, true}}});
    sink.write({"g0008", {}});
    EXPECT_THAT(errorOf([&] { sink.write({"G0008  ", "x"}); }), HasText("repeated"));
    EXPECT_THAT(errorOf([&] { sink.write({{}, "x"}); }), HasText("Null"));
    EXPECT_THAT(errorOf([&] { sink.write({"Ω", "x"}); }), HasText("indexed"));
    sink.write({"G-0008", {}});
    sink.write({"G0009", "x"});
    writer.commit();
    EXPECT_EQ(mdbtools::rows(path, "T"), (Rows{{"g0008", {}}, {"G-0008", {}}, {"G0009", "x"}}));
}

TEST_F(AccessWriterTest, RefusesADefinitionThatAccessWould)
{
    const std::pair<AccessTable, const char*> cases[] = {
        {{"", {{"A"}}}, "empty"},
        {{"first ", {{"A"}}}, "already"},
        {{"msysobjects", {{"A"}}}, "already"},
        {{"T", {{"No. 1"}}}, "contains"},
        {{"T", {{" A"}}}, "blank"},
        {{"T", {{QString(65, 'x')}}}, "longer"},
        {{"T", {{"Fee"}, {"FEE"}}}, "twice"},
        {{"T", {}}, "255 columns"},
        {{"T", Columns(256)}, "255 columns"},
        {{"T", {{"A", Text, 256}}}, "size"},
        {{"T", {{"A"}}, {{"Key", "B"}}}, "no column"},
        {{"T", {{"A"}}, {{"One", "A", true, true}, {"Two", "A", true, true}}}, "one primary"}};
    AccessWriter writer(path);
    writer.addTable({"First", {{"A"}}});
    for (const auto& bad : cases)
        EXPECT_THAT(errorOf([&] { writer.addTable(bad.first); }), HasText(bad.second));
}

TEST_F(AccessWriterTest, AFullDiskLeavesTheOldFileEvenIfTheCallerGoesOn)
{
    folder.write("out.mdb", "old");
    {
        AccessWriter writer(path);
        RowSink& sink = writer.addTable({"T", {{"A", Memo}}});
        {
            const FileSizeLimit limit(100'000);
            EXPECT_THAT(errorOf([&] { sink.write({QString(1'000'000, 'x')}); }), HasText(path));
        }
        EXPECT_THAT(errorOf([&] { writer.commit(); }), HasText(path));
    }
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(folder.entries(), QStringList{"out.mdb"});
}

} // namespace
} // namespace velumo
