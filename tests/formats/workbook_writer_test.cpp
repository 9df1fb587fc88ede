/*
 * Writes workbooks with WorkbookWriter and reads them back through judgeWorkbook, and in one test
 * also through the program's own openWorkbook. feeTable supplies tables of a chosen length and
 * writeWorkbook sends a table through the writer, with its first row as headings. The row count
 * decides the file format, so the tests choose counts on both sides of a limit. Failures must
 * leave the earlier file in place.
 */
#include "formats/excel/workbook_reader.h"
#include "formats/excel/workbook_writer.h"
#include "support/testing.h"
#include "support/workbook_judge.h"

#include <limits>

namespace velumo {
namespace {

/// Headings and rows, `count` in all, with enough different texts to need many records of shared strings.
Rows feeTable(int count)
{
    Rows rows{{"Code", "Desc", "Allowed Amt"}, {"00100", QString(255, u'é'), -0.1}, {100, {}, "12.50"}};
    while (std::ssize(rows) < count) {
        const int i = static_cast<int>(rows.size());
        // Every seventh text is Null and the others repeat after 900 rows: row 904 has “Visit” 4
        // and 904 / 7.0, a fraction that shows any loss of precision.
        rows.push_back(
            {QString::number(i), i % 7 ? Value(QString("“Visit” %1").arg(i % 900)) : Value(), i / 7.0});
    }
    return rows;
}

// The table needs at least its heading row, because front() is taken unchecked.
void writeWorkbook(const QString& path, const Rows& table)
{
    QStringList headings;
    for (const Value& heading : table.front())
        headings << heading.text();
    WorkbookWriter writer(path, headings);
    for (size_t i = 1; i < table.size(); ++i)
        writer.write(table[i]);
    writer.finish();
}

TEST(WorkbookWriter, EveryCellReadsBackInTheOldestFormatThatHoldsTheRows)
{
    const ScratchFolder folder;
    const QString path = folder.file("fees[1].2025.xls");
    // The heading counts as a row: 16,384 rows still fit version 40, and one more needs version
    // 80. Each round overwrites the file of the round before.
    for (const auto& [count, version] : {std::pair{16'384, 40}, {16'385, 80}, {19'091, 80}, {65'536, 80}}) {
        SCOPED_TRACE(count);
        const Rows table = feeTable(count);
        writeWorkbook(path, table);
        const JudgedWorkbook judged = judgeWorkbook(path);
        EXPECT_EQ(judged.version, version);
        EXPECT_TRUE(judged.rows == table);
        // The sheet is named after the file up to its first dot, with brackets turned into
        // underscores. Version 40 is exempt from this check.
        EXPECT_TRUE(version == 40 || judged.sheetName == "fees_1_");
        EXPECT_TRUE(namesAndRowsOf(*openWorkbook(path)) == table);
    }
}

TEST(WorkbookWriter, ValuesGoUnderTheTemplatesHeadings)
{
    const ScratchFolder folder;
    const Row headings{"Allowed Amt", "Remark", "code"};
    writeWorkbook(folder.file("template.xls"), {headings});
    EXPECT_EQ(judgeWorkbook(folder.file("template.xls")).rows, Rows{headings});

    const QString path = folder.file("out.xls");
    const QStringList found = workbookHeadings(folder.file("template.xls"));
    // The third argument names the values in the order write() gets them. They are matched to the
    // headings without regard to case, so 88.95 lands in the first column and the unnamed Remark
    // stays Null.
    WorkbookWriter writer(path, found, {"CODE", "allowed amt"});
    writer.write({"99213", 88.95});
    writer.finish();
    EXPECT_EQ(judgeWorkbook(path).rows, (Rows{headings, {88.95, {}, "99213"}}));
    EXPECT_THAT(errorOf([&] { WorkbookWriter(path, found, {"Mod"}).finish(); }),
                HasText("no column \"Mod\""));
}

TEST(WorkbookWriter, ALoneHalfOfACharacterIsWrittenAsAReplacementCharacter)
{
    const ScratchFolder folder;
    const QString path = folder.file("out.xls");
    // One row too many for version 40, so the text is written in the newer format.
    Rows table = feeTable(16'385);
    table[1][1] = QString("Visit ") + QChar(0xD83D) + 'b' + QChar(0xDE00);
    writeWorkbook(path, table);
    EXPECT_EQ(judgeWorkbook(path).rows[1][1], "Visit \uFFFDb\uFFFD");
}

TEST(WorkbookWriter, WhatDoesNotFitFailsAndLeavesTheOldFile)
{
    const ScratchFolder folder;
    const QString path = folder.write("out.xls", "old");
    const std::vector<std::pair<Rows, QString>> cases{
        {feeTable(65'537), "65,536 rows"},
        {{Row(257, "name")}, "256 columns"},
        {{{"a", "b"}, {1, QString(256, u'x')}}, "row 2, column 2 is longer"},
        {{{"a"}, {std::numeric_limits<double>::infinity()}}, "finite"},
        {{{"a"}, {1, 2}}, "2 values"},
        {feeTable(5000), path},
    };
    // The limit holds for all the cases, yet only the last, with 5000 valid rows, is expected to
    // fail on it and name the path. The others must name their own fault.
    const FileSizeLimit fullDisk(100'000);
    for (const auto& [table, message] : cases)
        EXPECT_THAT(errorOf([&] { writeWorkbook(path, table); }), HasText(message));
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(folder.entries(), QStringList{"out.xls"});
}

} // namespace
} // namespace velumo
