#include "formats/dbase_reader.h"
#include "formats/excel/biff.h"
#include "formats/excel/compound_file.h"
#include "formats/excel/date_format.h"
#include "formats/excel/workbook_reader.h"
#include "formats/excel/workbook_writer.h"
#include "formats/lotus_reader.h"
#include "formats/records.h"
#include "formats/sheet.h"
#include "formats/text/delimited_reader.h"
#include "support/table_files.h"
#include "support/testing.h"

#include <QtEndian>

#include <functional>
#include <limits>
#include <random>
#include <set>
#include <span>

#include <malloc.h>

namespace velumo {
namespace {

using Opener = std::unique_ptr<RowSource> (*)(const QString&);

std::unique_ptr<RowSource> openBook(const QString& path)
{
    return openWorkbook(path);
}

std::unique_ptr<RowSource> openWorksheet(const QString& path)
{
    return openLotus(path);
}

const Rows fees{{"CODE", "MOD", "S1", "S2"},
                {"00100", {}, 12.5, 1050},
                {"99213", "é€", -0.07, -3},
                {{}, {}, {}, {}},
                {"G0008", "26", 1234.5678, 40'000}};

Rows rowsIn(Opener open, const QByteArray& content)
{
    const ScratchFolder folder;
    return namesAndRowsOf(*open(folder.write("table", content)));
}

QString errorIn(Opener open, const QByteArray& content)
{
    return errorOf([&] { rowsIn(open, content); });
}

/// A workbook stream of one sheet, for the records that xlwt does not write.
QByteArray workbookStream(quint16 version, QByteArray globals, const QByteArray& sheet)
{
    const QByteArray eof("\x0A\0\0\0", 4);
    QByteArray stream;
    RecordBuilder(stream, biff::Bof).u16(version).u16(biff::Globals);
    const qsizetype sheetPosition = stream.size() + globals.size() + 8 + eof.size();
    RecordBuilder(globals, biff::BoundSheet).u32(sheetPosition);
    stream += globals + eof;
    RecordBuilder(stream, biff::Bof).u16(version).u16(biff::Worksheet);
    return stream + sheet + eof;
}

RecordBuilder cell(QByteArray& sheet, quint16 type, int row, int column)
{
    return RecordBuilder(sheet, type).u16(row).u16(column).u16(0);
}

TEST(WorkbookReader, ReadsTheActiveSheetOfAnotherProgram)
{
    EXPECT_EQ(rowsIn(openBook, foreignWorkbookFile(fees)), fees);
    EXPECT_EQ(rowsIn(openBook, foreignWorkbookFile(fees, {0, 1, 2})), fees);

    // Shared strings this long are split between records.
    Rows texts{{"Narrow", "Wide"}};
    for (int i = 1; i < 40; ++i)
        texts.push_back({QString(i * 301, u'é'), QString(i * 173, u'Ω')});
    EXPECT_TRUE(rowsIn(openBook, foreignWorkbookFile(texts)) == texts);
}

TEST(WorkbookReader, ReadsFormattedStringsThatChangeWidthBetweenRecords)
{
    QByteArray globals;
    RecordBuilder strings(globals, biff::SharedStrings);
    strings.u32(2).u32(2).u16(3).u8(biff::Rich | biff::Phonetic).u16(1).u32(3).bytes("ab");
    RecordBuilder(globals, biff::Continue).u8(biff::Wide).u16(u'Ω').bytes("runsp");
    RecordBuilder(globals, biff::Continue).bytes("ho").u16(4).u8(0).bytes("next");
    QByteArray sheet;
    cell(sheet, biff::SharedLabel, 0, 0).u32(0);
    cell(sheet, biff::SharedLabel, 0, 1).u32(1);
    EXPECT_EQ(rowsIn(openBook, workbookStream(biff::version8, globals, sheet)), (Rows{{"abΩ", "next"}}));

    cell(sheet, biff::SharedLabel, 1, 0).u32(2);
    EXPECT_THAT(errorIn(openBook, workbookStream(biff::version8, globals, sheet)), HasText("damaged"));
}

TEST(WorkbookReader, HoldsSharedStringsInAboutTheirOwnBytes)
{
    // Held as an object each, these 4 MB of strings took 60 MB more.
    constexpr int count = 1'000'000;
    constexpr int inRecord = 2'000;
    QByteArray globals;
    RecordBuilder(globals, biff::SharedStrings)
        .u32(count)
        .u32(count)
        .bytes(QByteArray("\1\0\0a", 4).repeated(inRecord));
    for (int i = inRecord; i < count; i += inRecord)
        RecordBuilder(globals, biff::Continue).bytes(QByteArray("\1\0\0b", 4).repeated(inRecord));
    QByteArray sheet;
    cell(sheet, biff::SharedLabel, 0, 0).u32(0);
    cell(sheet, biff::SharedLabel, 0, 1).u32(count - 1);
    const QByteArray workbook = workbookStream(biff::version8, globals, sheet);
    const double peakBefore = peakMegabytes();
    EXPECT_EQ(rowsIn(openBook, workbook), (Rows{{"a", "b"}}));
    EXPECT_LT(peakMegabytes() - peakBefore, 25);
}

TEST(WorkbookReader, SharesAShortSharedStringAmongTheCellsThatNameIt)
{
    // Made for each cell, a column of two-letter modifiers took half as much again as a full sheet.
    QByteArray globals;
    RecordBuilder(globals, biff::SharedStrings)
        .u32(4)
        .u32(2)
        .bytes(QByteArray("\2\0\0TC\2\0\1"
                          "2\0"
                          "6\0",
                          12));
    QByteArray sheet;
    for (int row = 0; row < 1'000; ++row) {
        cell(sheet, biff::SharedLabel, row, 0).u32(0);
        cell(sheet, biff::SharedLabel, row, 1).u32(1);
    }
    const Rows rows = rowsIn(openBook, workbookStream(biff::version8, globals, sheet));
    std::set<const QChar*> texts;
    for (const Row& row : std::span(rows).subspan(1)) {
        EXPECT_EQ(row, (Row{"TC", "26"}));
        for (const Value& value : row)
            texts.insert(value.text().constData());
    }
    EXPECT_EQ(texts.size(), 2);
}

TEST(WorkbookReader, HoldsACellWrittenAgainInPlaceOfTheOneBefore)
{
    // Kept until their rows were read, these million copies of 2,560 cells took 88 MB, in either order.
    constexpr int passes = 400;
    constexpr int rows = 10;
    for (const bool fromTheLastRow : {false, true}) {
        QByteArray sheet;
        for (int pass = 0; pass < passes; ++pass) {
            for (int row = 0; row < rows; ++row) {
                RecordBuilder cells(sheet, biff::MultipleRk);
                cells.u16(fromTheLastRow ? rows - 1 - row : row).u16(0);
                for (int column = 0; column < mostSheetColumns; ++column)
                    cells.u16(0).u32(static_cast<quint32>(pass) << 2 | 2);
                cells.u16(mostSheetColumns - 1);
            }
        }
        const QByteArray workbook = workbookStream(biff::version8, {}, sheet);
        const double peakBefore = peakMegabytes();
        const Rows read = rowsIn(openBook, workbook);
        EXPECT_LT(peakMegabytes() - peakBefore, 20) << fromTheLastRow;
        ASSERT_EQ(read.size(), rows);
        EXPECT_EQ(read[rows - 1][mostSheetColumns - 1], passes - 1);
    }
}

TEST(SheetCells, HoldRoomForNoMoreCellsThanTheirPlacesHoweverOftenGiven)
{
    // 2,048 places, so that a cell more would double the room, as 252 MB of rows written again from the
    // last up held twice a full sheet.
    constexpr int rows = 8;
    constexpr size_t places = rows * mostSheetColumns;
    for (const bool fromTheLastRow : {false, true}) {
        SheetCells cells;
        for (int pass = 0; pass < 3; ++pass) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < mostSheetColumns; ++column)
                    cells.add({static_cast<quint16>(fromTheLastRow ? rows - 1 - row : row),
                               static_cast<quint16>(column), 0, pass});
            }
        }
        EXPECT_LE(cells.room(), places) << fromTheLastRow;
        const std::vector<SheetCell> held = std::move(cells).take();
        ASSERT_EQ(held.size(), places);
        EXPECT_EQ(held.front().value, 2);
    }
}

/// Looks under which a number shows its whole units, which count how often they are asked about one.
class CountedLooks : public SheetLooks {
public:
    explicit CountedLooks(int& told) : told_(told) {}

    ShownValue show(quint16 /*look*/, double number) override { return {textOf(number), true}; }

protected:
    std::optional<bool> tellHolds(quint16 /*look*/, double number, QStringView text) override
    {
        ++told_;
        return textOf(number).contains(text);
    }
    std::optional<bool> tellHasDigitAboveZero(quint16 /*look*/, double number) override
    {
        ++told_;
        return textOf(number) != "0";
    }
    quint64 keyOf(quint16 /*look*/, double number) override { return qRound64(number); }

private:
    static QString textOf(double number) { return QString::number(qRound64(number)); }

    int& told_;
};

TEST(SheetLooks, AreAskedOnceForEachLookAndTheNumberThatItMeetsInTurn)
{
    // Below the names, 1,000 rows of 256 cells, left unshown but for the first column.
    constexpr int rows = 1'000;
    struct Case {
        const char* what;
        std::function<quint16(int row, int column)> look;
        std::function<double(int row, int column)> number;
        int told; ///< Of each look, of each number as it shows, for the text and the digit.
    };
    const auto oneLook = [](int /*row*/, int /*column*/) -> quint16 { return 1; };
    const auto zeroThenSeven = [](int row, int /*column*/) { return row < 500 ? 0.0 : 7.0; };
    const std::vector<Case> cases{
        {"two looks in turn, all 0 and then all 7 from row 500 on",
         [](int /*row*/, int column) { return static_cast<quint16>(1 + column % 2); }, zeroThenSeven,
         2 * 2 * 2},
        {"one look, every cell another number that shows as 0, and then as 7", oneLook,
         [&](int row, int column) { return zeroThenSeven(row, column) + (row * 256 + column) * 1e-7; },
         2 * 2},
        {"one look, 0 and 7 in turn, column by column", oneLook,
         [](int /*row*/, int column) { return column % 2 * 7.0; }, 2 * 2},
        {"one look, 0 and 7 in turn, column by column and row by row", oneLook,
         [](int row, int column) { return (row + column) % 2 * 7.0; }, 2 * 2},
        {"one look, each of 16 columns in turn its own number down the rows", oneLook,
         [](int /*row*/, int column) { return column % 16; }, 16 * 2},
        {"5,000 looks in turn, every cell another number that shows as 0, and then as 7",
         [](int row, int column) { return static_cast<quint16>(1 + ((row - 1) * 255 + column - 1) % 5'000); },
         [&](int row, int column) { return zeroThenSeven(row, column) + (row * 256 + column) * 1e-7; },
         5'000 * 2 * 2},
    };
    for (const Case& test : cases) {
        const auto parse = [&test](int& told) {
            return [&test, &told](QByteArrayView) {
                SheetCells cells;
                for (int row = 0; row <= rows; ++row) {
                    for (int column = 0; column < mostSheetColumns; ++column) {
                        const bool isNamed = row == 0 || column == 0;
                        cells.add({static_cast<quint16>(row), static_cast<quint16>(column),
                                   isNamed ? quint16{0} : test.look(row, column),
                                   isNamed ? Value("name") : Value(test.number(row, column))});
                    }
                }
                return Sheet(std::move(cells), std::make_unique<CountedLooks>(told));
            };
        };
        int told = 0;
        const ScratchFolder folder;
        const auto sheet = openSheet(folder.write("sheet", "cells"), parse(told));
        sheet->showOnly({true});
        SheetRow row;
        int sevens = 0;
        int zeros = 0;
        while (sheet->next(row)) {
            for (size_t position = 1; position < row.cells.size(); ++position) {
                const bool holdsSeven = row.holds(position, u"7");
                const bool hasDigit = row.hasDigitAboveZero(position);
                ASSERT_TRUE(row.isUnshown(position)) << test.what;
                // As the cell's text tells.
                ASSERT_EQ(holdsSeven, row.cell(position).text().contains(u'7')) << test.what;
                ASSERT_EQ(hasDigit, row.cell(position) != "0") << test.what;
                sevens += holdsSeven ? 1 : 0;
                zeros += hasDigit ? 0 : 1;
            }
        }
        EXPECT_GT(sevens, 0) << test.what;
        EXPECT_GT(zeros, 0) << test.what;
        EXPECT_EQ(told, test.told) << test.what;
    }
}

TEST(WorkbookReader, ReadsExcel5AndLeavesAChartsValuesOut)
{
    QByteArray sheet;
    cell(sheet, biff::Label, 2, 0).u16(2).bytes("a\x80");
    cell(sheet, biff::RichLabel, 2, 1).u16(1).bytes("b").u8(1).u16(0);
    cell(sheet, biff::BoolOrError, 3, 0).u8(1).u8(0);
    cell(sheet, biff::Formula, 3, 1).u16(2).u32(0x07).u16(0xFFFF);
    cell(sheet, biff::Formula, 4, 0).u16(0).u32(0).u16(0xFFFF);
    RecordBuilder(sheet, 0x04BC).u32(0); // A shared formula stands between a cell and its text.
    RecordBuilder(sheet, biff::FormulaText).u16(2).bytes("TC");
    cell(sheet, biff::Formula, 4, 1).u16(3).u32(0).u16(0xFFFF);
    RecordBuilder(sheet, biff::Bof).u16(0x0500).u16(0x20);
    cell(sheet, biff::Number, 3, 0).real(666);
    RecordBuilder(sheet, biff::Eof).bytes({});
    cell(sheet, biff::MultipleRk, 5, 0).u32(0x3FF00001).u16(0).u32(0xFFFFFFFE).u16(1);

    EXPECT_EQ(rowsIn(openBook, makeCompoundFile("Book", workbookStream(0x0500, {}, sheet))),
              (Rows{{"a€", "b"}, {"TRUE", "#DIV/0!"}, {"TC", {}}, {0.01, -1}}));
}

TEST(WorkbookReader, ReadsTheStoredResultsOfAnExcel4Worksheet)
{
    QByteArray sheet;
    RecordBuilder(sheet, biff::Bof4).u16(0).u16(biff::Worksheet).u16(0);
    cell(sheet, biff::Label, 0, 0).u16(3).bytes("Fee");
    cell(sheet, biff::Label, 0, 1).u16(3).bytes("Mod");
    cell(sheet, biff::Formula4, 1, 0).real(88.95).u16(0).u32(0);
    cell(sheet, biff::Formula4, 1, 1).u16(0).u32(0).u16(0xFFFF).u16(0).u32(0);
    RecordBuilder(sheet, biff::FormulaText).u16(2).bytes("TC");
    RecordBuilder(sheet, biff::Eof).bytes({});
    EXPECT_EQ(rowsIn(openBook, sheet), (Rows{{"Fee", "Mod"}, {88.95, "TC"}}));
}

TEST(WorkbookReader, ReadsANumberAsItsCellShowsIt)
{
    const Rows shown{{"General", "Currency", "Percent", "Thousands", "Fixed", "Account", "Date", "Code"},
                     {63.7215, 63.72149999999999, 0.123456, 1234.5678, 2.345, 5.004, 45658.75, 100},
                     {-63.7215, -63.7215, -0.5, -1234.5, 0.05, -5.004, 1.5, 99213},
                     {0.004, 0.004, 0.00004, 0.4, -0.04, 0, 0.5, 7}};
    const std::map<int, QString> formats{{1, "$#,##0.00"},
                                         {2, "0.00%"},
                                         {3, "#,##0"},
                                         {4, "0.0"},
                                         {5, R"(#,##0.00_);[Red]\(#,##0.00\);"-")"},
                                         {6, "M/D/YY h:mm"},
                                         {7, "00000"}};
    EXPECT_EQ(rowsIn(openBook, foreignWorkbookFile(shown, {1}, formats)),
              (Rows{shown[0],
                    {63.7215, 63.72, 0.1235, 1235, 2.3, 5, "1/1/2025 18:00", 100},
                    {-63.7215, -63.72, -0.5, -1235, 0.1, -5, "1/1/1900 12:00", 99213},
                    {0.004, 0, 0, 0, 0, 0, "1/0/1900 12:00", 7}}));

    // Whatever a format writes around the digits, the sign and the size are the number's own.
    const QString accounting = R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))";
    const QString comma = R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))";
    const std::vector<std::tuple<QString, Value, Value>> cases{
        {"$#,##0.00", 63.7215, 63.72},
        {accounting, 0, 0},
        {accounting, -5, -5},
        {accounting, 17.5, 17.5},
        {comma, 0, 0},
        {"0.00;[Red]0.00", -5, -5},
        {"#,##0.00;(#,##0.00)", -12.345, -12.35},
        {"[>=100]0;0.00", 5.5555, 5.56},
        {"[>=100]0;0.00", 155.5, 156},
        {"#,##0,", 1234567, 1234567},
        {"0%", 0.15, 0.15},
        {"General", 12.3456, 12.3456},
        {"#,##0.00", 1234.5678, 1234.57},
        {"# ?/?", 0.5, 0.5},
        {"0.00E+00", 12345.678, 12345.678},
        // A date or a time is a text, as the cell shows it. Built-in formats such as M/D/YY show it in the
        // way of the United States, and 1900 has a 29 February.
        {"M/D/YY", 45672, "1/15/2025"},
        {"mm/dd/yyyy", 45689, "02/01/2025"},
        {"m/d/yyyy", 59, "2/28/1900"},
        {"m/d/yyyy", 60, "2/29/1900"},
        {"[$-409]dddd, mmmm d, yyyy;@", 45672.5, "Wednesday, January 15, 2025"},
        {"D-MMM-YY", 45717, "1-Mar-25"},
        {"yyyy-mm-dd hh:mm:ss", 45672.5104166667, "2025-01-15 12:15:00"},
        {"m:ss", 0.01, "14:24"},
        {"h:mm AM/PM", 45672.75, "6:00 PM"},
        {"h:mm a/p", 0.25, "6:00 a"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"mm:ss.0", 0.0001, "00:08.6"},
        {"m/d/yyyy", -1, "#######"},
        {"m/d/yyyy", 45672.999995, "1/15/2025"},
        {"m/d/yyyy h:mm", 45672.999995, "1/16/2025 0:00"},
        // The section that a number falls in tells whether it is a date, and letters that are no code of an
        // amount's section are shown as they stand.
        {"[<100]0.00;m/d/yyyy", 45672, "1/15/2025"},
        {"[<100]0.00;m/d/yyyy", 5.555, 5.56},
        {R"([Red][<=0]"none";m/d/yyyy)", 45672.75, "1/15/2025"},
        {"[>=100]m/d/yyyy;0.00", 61, 61},
        {"#,##0.00 USD", 63.7215, 63.72},
        {"0.00;m/d/yyyy", -45672, "1/15/2025"},
        {"0.00;0.00;m/d/yyyy;@", 0, "1/0/1900"},
        {"0.00;[h]", -1.5, "36"},
        // A text section serves no number: the first section shows it, also one that its condition leaves.
        {"m/d/yyyy;@", -63.72, "#######"},
        {"[$-409]mmmm d, yyyy;@", -1, "#######"},
        {"[h]:mm:ss;@", -0.5, "#######"},
        {"[<45000]m/d/yyyy;@", 45672, "1/15/2025"},
        {"[<100]0.00;[>1000]0", 500.555, 500.56},
        {"0.00;@", -5.004, -5},
        {"#,##0.00;@", 63.7215, 63.72},
        // A text cut to the longest that a cell reads as keeps its characters whole.
        {'"' + QString(99, 'a') + "\U0001F600\"d", 45672, QString(99, 'a') + '1'},
        {"$#,##0.00", "=55.41*1.15", "a formula without its result"},
        {"$#,##0.00", R"(=IF(1>2,1,""))", Value()},
    };
    Rows table{{}, {}};
    Rows read{{}, {}};
    std::map<int, QString> columnFormats;
    for (const auto& [format, value, expected] : cases) {
        columnFormats.emplace(static_cast<int>(table[0].size()), format);
        for (Rows* rows : {&table, &read})
            rows->at(0).push_back(format);
        table[1].push_back(value);
        read[1].push_back(expected);
    }
    const std::vector<int> formulaColumns{static_cast<int>(cases.size()) - 2,
                                          static_cast<int>(cases.size()) - 1};
    EXPECT_EQ(rowsIn(openBook, foreignWorkbookFile(table, formulaColumns, columnFormats)), read);

    // Excel 5.0 names its formats by number, and Excel 4.0 by their order. This book counts its days from
    // 1904.
    QByteArray globals;
    RecordBuilder(globals, biff::Dates1904).u16(1);
    RecordBuilder(globals, biff::Xf).u16(0).u16(7).u32(0).u32(0).u32(0);
    RecordBuilder(globals, biff::Xf).u16(0).u16(165).u32(0).u32(0).u32(0);
    RecordBuilder(globals, biff::Format4).u16(165).u8(10).bytes("[Blue]0.0%");
    QByteArray sheet;
    cell(sheet, biff::Label, 0, 0).u16(4).bytes("Fees");
    RecordBuilder(sheet, biff::Number).u16(1).u16(0).u16(0).real(-1234.567);
    RecordBuilder(sheet, biff::Number).u16(2).u16(0).u16(1).real(0.12345);
    RecordBuilder(globals, biff::Xf).u16(0).u16(44).u32(0).u32(0).u32(0);
    RecordBuilder(sheet, biff::Number).u16(3).u16(0).u16(2).real(0);
    RecordBuilder(sheet, biff::Number).u16(4).u16(0).u16(2).real(-5.004);
    RecordBuilder(globals, biff::Xf).u16(0).u16(14).u32(0).u32(0).u32(0);
    RecordBuilder(sheet, biff::Number).u16(5).u16(0).u16(3).real(45672 - 1462);
    Rows numbered{{"Fees"}, {-1234.57}, {0.123}, {0}, {-5}, {"1/15/2025"}};
    // The East Asian dates and times, as the United States shows them.
    for (const quint16 format :
         {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 50, 51, 52, 53, 54, 55, 56, 57, 58}) {
        const auto at = static_cast<quint16>(numbered.size());
        RecordBuilder(globals, biff::Xf).u16(0).u16(format).u32(0).u32(0).u32(0);
        RecordBuilder(sheet, biff::Number).u16(at).u16(0).u16(at - 2).real(45672.75 - 1462);
        numbered.push_back({format == 32   ? "18:00"
                            : format == 33 ? "18:00:00"
                            : format == 30 ? "1/15/25"
                                           : "1/15/2025"});
    }
    EXPECT_EQ(rowsIn(openBook, makeCompoundFile("Book", workbookStream(0x0500, globals, sheet))), numbered);

    QByteArray sheet4;
    RecordBuilder(sheet4, biff::Bof4).u16(0).u16(biff::Worksheet).u16(0);
    RecordBuilder(sheet4, biff::Format4).u16(0).u8(7).bytes("General");
    RecordBuilder(sheet4, biff::Format4).u16(0).u8(11).bytes("\\$#,##0.00 ");
    RecordBuilder(sheet4, biff::Format4).u16(0).u8(6).bytes("m/d/yy");
    for (const quint8 format : {0, 1, 2})
        RecordBuilder(sheet4, biff::Xf4).u8(0).u8(format).u16(0).u8(0).u8(0).u16(0).u32(0);
    cell(sheet4, biff::Label, 0, 0).u16(3).bytes("Fee");
    RecordBuilder(sheet4, biff::Number).u16(1).u16(0).u16(1).real(55.41 * 1.15);
    RecordBuilder(sheet4, biff::Number).u16(2).u16(0).u16(0).real(55.41 * 1.15);
    RecordBuilder(sheet4, biff::Number).u16(3).u16(0).u16(2).real(45672);
    RecordBuilder(sheet4, biff::Eof).bytes({});
    EXPECT_EQ(rowsIn(openBook, sheet4), (Rows{{"Fee"}, {63.72}, {55.41 * 1.15}, {"1/15/25"}}));
}

TEST(WorkbookReader, ReadsALongFormatOnceForAllTheCellFormatsThatNameIt)
{
    // Read for each cell format, a pattern's 65,000 characters would take 260 MB here.
    const int cellFormats = 2'000;
    const QByteArray workbook = workbookOfCellFormats(QString(64'999, u'x') + u'0', cellFormats);
    const double peakBefore = peakMegabytes();
    const Rows rows = rowsIn(openBook, workbook);
    EXPECT_LT(peakMegabytes() - peakBefore, 50);
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[1][1], 12345);
    EXPECT_EQ(rows[10][200], 12345);

    // Nor does a pattern cost more than what it can show: four sections, and a date's 100 characters.
    constexpr qsizetype length = 65'000;
    QStringList patterns;
    for (const QString piece : {";", "dx", "h AM/PM "}) {
        for (int i = 0; i < 6; ++i)
            patterns << (piece == u";" ? "0" : "") + piece.repeated(length / piece.size()).left(length - 1);
    }
    const QByteArray longPatterns = workbookOfNumberFormats(patterns, 18, 18);
    const double peakBetween = peakMegabytes();
    const Rows patterned = rowsIn(openBook, longPatterns);
    EXPECT_LT(peakMegabytes() - peakBetween, 20);
    EXPECT_EQ(patterned[1][1], 12345);
    EXPECT_EQ(patterned[1][7], QString("18x").repeated(34).left(100));
    EXPECT_EQ(patterned[1][13], QString("12 AM ").repeated(17).left(100));
}

TEST(WorkbookReader, HoldsOneTextForADateThatCellAfterCellShows)
{
    const Rows rows = rowsIn(openBook, workbookOfNumberFormats({"dddd, mmmm dd, yyyy"}, 1, 1'000));
    std::set<const QChar*> texts;
    for (const Row& row : std::span(rows).subspan(1)) {
        for (const Value& cell : std::span(row).subspan(1)) {
            EXPECT_EQ(cell, "Wednesday, October 18, 1933");
            texts.insert(cell.text().constData());
        }
    }
    // The first cell's, and the second's, which the others share.
    EXPECT_EQ(texts.size(), 2);
}

TEST(DateFormat, TellsWhetherItShowsATextOrADigitAboveZeroAsItsTextWouldTell)
{
    // A text that no code shows, or a digit from 1 to 9, is found by where the format's own texts and codes
    // fall, without the text: also near the end of the longest shown, where the names before it decide, in a
    // text after a half of the day, and of codes that show 0.
    const QString zs(88, u'z');
    const QStringList patterns{"dddd\"" + zs + "xxXXxx\"",
                               "mmmm\"" + zs + "XXXXXX\"d",
                               "d \"xxxxxx\" h AM/PM \"x\"",
                               "[h]:mm\"" + QString(92, u'x') + u'"',
                               R"(yyyy\X\X\X\X\X\X)",
                               "m/d/yyyy",
                               "dddd\"" + zs + "\"ss",
                               "dddd\"" + QString(90, u'z') + "\"ss",
                               "dddd\"" + zs + "\"mm:ss.000",
                               "dddd\"" + zs + "7\"",
                               "h:mm AM/PM",
                               QString("h:m:s:").repeated(16) + R"("XXXXXX")"};
    const QStringList sought{"XXXXXX", "zx", "Wed", "x", "1/2", ""};
    // A text whose end falls past the longest shown, however short the codes before it, is never shown.
    EXPECT_TRUE(DateFormat::of(patterns[1])->mayShow(u"XXXXXX"));
    EXPECT_FALSE(DateFormat::of(patterns.back())->mayShow(u"XXXXXX"));
    for (const QString& pattern : patterns) {
        const std::optional<DateFormat> format = DateFormat::of(pattern);
        ASSERT_TRUE(format) << pattern.toStdString();
        for (double days = -1; days < 800; days += 0.3712345) {
            const QString shown = (*format)(days, DateSystem::From1900);
            for (const QString& text : sought) {
                ASSERT_EQ(format->shows(days, DateSystem::From1900, text),
                          shown.contains(text, Qt::CaseInsensitive))
                    << pattern.toStdString() << " " << days << " " << text.toStdString();
            }
            ASSERT_EQ(format->showsDigitAboveZero(days, DateSystem::From1900),
                      std::ranges::any_of(shown, [](QChar c) { return c >= u'1' && c <= u'9'; }))
                << pattern.toStdString() << " " << days;
            // A number near it that is shown from the same shows the same text.
            for (const double near : {days + 1e-12, days + 2e-6, days - 3e-6, days + 0.5}) {
                if (format->shownOf(near, DateSystem::From1900) ==
                    format->shownOf(days, DateSystem::From1900)) {
                    ASSERT_EQ((*format)(near, DateSystem::From1900), shown)
                        << pattern.toStdString() << " " << near;
                }
            }
        }
    }
}

TEST(WorkbookReader, ReadsAFormulaSavedWithoutItsResultByWhatItCanGive)
{
    // xlwt saves every formula with an empty text for its result.
    const Value noResult("a formula without its result");
    const std::vector<std::pair<QString, Value>> formulas{
        {"=ROUND(55.41*1.15,2)", noResult},
        {"=SUM(1,2)", noResult},
        {"=SUM(A1)", noResult},
        {"=5", noResult},
        {"=(2*3)", noResult},
        {"=TRUE", noResult},
        {R"(=IF(1>2,1,""))", Value()},
        {R"(="a"&"b")", Value()},
        {R"(="Ω")", Value()},
        {"=A1", Value()},
    };
    Rows table{{}, {}};
    Rows read{{}, {}};
    std::vector<int> formulaColumns;
    for (const auto& [formula, expected] : formulas) {
        formulaColumns.push_back(static_cast<int>(formulaColumns.size()));
        for (Rows* rows : {&table, &read})
            rows->at(0).push_back(formula);
        table[1].push_back(formula);
        read[1].push_back(expected);
    }
    EXPECT_EQ(rowsIn(openBook, foreignWorkbookFile(table, formulaColumns)), read);

    // Excel 4.0 and 5.0 give the column of a reference in one byte, and D is 3, the number of +.
    const QByteArray d1 = QByteArray::fromHex("4400c003");
    const QByteArray roundD1 = d1 + QByteArray::fromHex("1e0200411b00");
    QByteArray sheet5;
    QByteArray sheet4;
    RecordBuilder(sheet4, biff::Bof4).u16(0).u16(biff::Worksheet).u16(0);
    for (QByteArray* sheet : {&sheet5, &sheet4}) {
        cell(*sheet, biff::Label, 0, 0).u16(2).bytes("D1");
        cell(*sheet, biff::Label, 0, 1).u16(5).bytes("ROUND");
    }
    for (const auto& [column, tokens] : {std::pair{0, d1}, std::pair{1, roundD1}}) {
        const auto size = static_cast<quint16>(tokens.size());
        cell(sheet5, biff::Formula, 1, column)
            .u16(3)
            .u32(0)
            .u16(0xFFFF)
            .u16(0)
            .u32(0)
            .u16(size)
            .bytes(tokens);
        cell(sheet4, biff::Formula4, 1, column).u16(3).u32(0).u16(0xFFFF).u16(0).u16(size).bytes(tokens);
    }
    RecordBuilder(sheet4, biff::Eof).bytes({});
    const Rows expected{{"D1", "ROUND"}, {Value(), noResult}};
    EXPECT_EQ(rowsIn(openBook, makeCompoundFile("Book", workbookStream(0x0500, {}, sheet5))), expected);
    EXPECT_EQ(rowsIn(openBook, sheet4), expected);
}

TEST(WorkbookReader, SaysWhyItCannotReadAWorkbook)
{
    QByteArray password;
    RecordBuilder(password, biff::FilePassword).u16(0);
    EXPECT_THAT(errorIn(openBook, workbookStream(biff::version8, password, {})), HasText("password"));
    EXPECT_THAT(errorIn(openBook, workbookStream(biff::version8, {}, {})), HasText("sheet is empty"));
    EXPECT_THAT(errorIn(openBook, makeCompoundFile("WordDocument", "text")), HasText("not an Excel"));
}

/// A container of 512-byte sectors whose directory has the stream "Workbook" and empty ones beside it, each
/// the left sibling of the one before or all laid out as a balanced tree.
QByteArray containerWithSiblings(const QByteArray& stream, quint32 entries, bool chained)
{
    constexpr quint32 none = 0xFFFFFFFF, endOfChain = 0xFFFFFFFE, sector = 512;
    const auto put = [](QByteArray& bytes, qsizetype offset, quint32 number) {
        qToLittleEndian(number, bytes.data() + offset);
    };
    const quint32 directorySectors = (entries * 128 + sector - 1) / sector;
    const auto streamSectors = static_cast<quint32>((stream.size() + sector - 1) / sector);
    const quint32 fatSectors = (directorySectors + streamSectors + sector / 4) / (sector / 4 - 1);
    QByteArray header(sector, '\0');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    header.replace(0x18, 10, QByteArray("\x3E\0\3\0\xFE\xFF\x09\0\x06\0", 10));
    for (const auto& [offset, number] : {std::pair{0x2C, fatSectors},
                                         {0x30, fatSectors},
                                         {0x38, 4096U},
                                         {0x3C, endOfChain},
                                         {0x44, endOfChain}}) {
        put(header, offset, number);
    }
    for (quint32 i = 0; i < 109; ++i)
        put(header, 0x4C + 4 * i, i < fatSectors ? i : none);
    QByteArray fat(fatSectors * sector, '\xFF');
    for (quint32 i = 0; i < fatSectors + directorySectors + streamSectors; ++i) {
        const bool last =
            i + 1 == fatSectors + directorySectors || i + 1 == fatSectors + directorySectors + streamSectors;
        put(fat, 4 * i, i < fatSectors ? 0xFFFFFFFD : last ? endOfChain : i + 1);
    }
    QByteArray directory(directorySectors * sector, '\0');
    for (quint32 j = 0; j < entries; ++j) {
        const qsizetype at = j * 128;
        const QString name = j == 0 ? "Root Entry" : j == 1 ? "Workbook" : QString("X%1").arg(j);
        directory.replace(at, name.size() * 2,
                          QByteArrayView(reinterpret_cast<const char*>(name.utf16()), name.size() * 2));
        put(directory, at + 0x40, (name.size() + 1) * 2);
        directory[at + 0x42] = static_cast<char>(j == 0 ? 5 : 2);
        const auto link = [&](quint32 to) { return j > 0 && to < entries ? to : none; };
        put(directory, at + 0x44, link(chained ? j + 1 : 2 * j));
        put(directory, at + 0x48, link(chained ? none : 2 * j + 1));
        put(directory, at + 0x4C, j == 0 ? 1 : none);
        put(directory, at + 0x74, j == 1 ? fatSectors + directorySectors : endOfChain);
        put(directory, at + 0x78, j == 1 ? stream.size() : 0);
    }
    return header + fat + directory + stream.leftJustified(streamSectors * sector, '\0');
}

TEST(CompoundFile, RefusesADirectoryThatNoWorkbookHasBeforeLibgsfWalksIt)
{
    const QByteArray stream(5000, 'x');
    // A chain of siblings breaks the rule of a balanced tree, but nothing is lost by reading it, up to the
    // most entries that are read: one chain of them all.
    for (const quint32 entries : {6U, 258U, 4096U})
        EXPECT_EQ(readCompoundStream(containerWithSiblings(stream, entries, true), {"Workbook"}), stream);
    EXPECT_EQ(readCompoundStream(containerWithSiblings(stream, 200, false), {"Workbook"}), stream);
    // libgsf would take the time of the square of its entries; the file is whole and so is told the bound.
    EXPECT_THAT(errorIn(openBook, containerWithSiblings(stream, 5001, false)),
                HasText("more than 4,096 entries"));
    // The directory's last sector leads back to its first.
    QByteArray circle = containerWithSiblings(stream, 6, true);
    qToLittleEndian(quint32{1}, circle.data() + 512 + 4 * 2);
    EXPECT_THROW(readCompoundStream(circle, {"Workbook"}), DamagedData);
}

TEST(CompoundFile, PassesOverASiblingOfTheRootAsOtherReadersDoAndKeepsNothingOfIt)
{
    // The root's sibling is an entry outside the tree under the root.
    const QByteArray stream(5000, 'x');
    QByteArray file = containerWithSiblings(stream, 3, true);
    const qsizetype directory = (qFromLittleEndian<quint32>(file.constData() + 0x30) + 1) * 512;
    qToLittleEndian(quint32{0xFFFFFFFF}, file.data() + directory + 128 + 0x44);
    qToLittleEndian(quint32{2}, file.data() + directory + 0x44);
    ASSERT_EQ(readCompoundStream(file, {"Workbook"}), stream);
    // libgsf kept 123 bytes of each reading.
    const auto held = [] { return static_cast<qsizetype>(mallinfo2().uordblks); };
    const qsizetype before = held();
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(readCompoundStream(file, {"Workbook"}));
    EXPECT_LT(held() - before, 10'000);
}

TEST(DbaseReader, ReadsTheChosenFileWithoutItsDeletedRecords)
{
    const ScratchFolder folder;
    folder.write("fees.2025.dbf", dbaseFile({{"OTHER"}}));
    EXPECT_EQ(namesAndRowsOf(*openDbase(folder.write("fees.2025.Dbf", dbaseFile(fees)))), fees);
}

TEST(DbaseReader, ReadsEachFieldTypeAndNoticesUncountedRecords)
{
    QByteArray file =
        dbaseFile({{"L", "D", "N", "M"}, {"t", "20250131", "***", "12"}, {"?", {}, "1.50", {}}});
    for (int field = 1; field <= 4; ++field)
        file[32 * field + 11] = file[32 * field];
    EXPECT_EQ(rowsIn(openDbase, file),
              (Rows{{"L", "D", "N", "M"}, {1, "2025-01-31", "***", {}}, {{}, {}, 1.5, {}}}));
    --file[4];
    EXPECT_THAT(errorIn(openDbase, file), HasText("damaged"));
}

TEST(DbaseReader, ReadsTheFileOnceAndItsRecordsFromWhatItRead)
{
    // Read again from the file, with a seek for each, records of 2 bytes took 12 to 15 times a text file
    // of their size. A thousand records fill more than one buffer, so records read again would come from
    // the file that takes its place.
    Rows codes{{"CODE"}};
    Rows others{{"CODE"}};
    for (int i = 0; i < 1000; ++i) {
        codes.push_back({QString::number(10'000 + i)});
        others.push_back({"other"});
    }
    const ScratchFolder folder;
    const auto source = openDbase(folder.write("codes.dbf", dbaseFile(codes)));
    folder.write("codes.dbf", dbaseFile(others));
    EXPECT_EQ(namesAndRowsOf(*source), codes);
}

TEST(LotusReader, ReadsCellsAndStoredResults)
{
    QByteArray file = lotusFile(fees);
    const QByteArray end = file.right(4);
    file.chop(4);
    const auto formula = [&](int column, double result) {
        RecordBuilder(file, 0x10).u8(0xFF).u16(column).u16(5).real(result).u16(1).u8(3);
    };
    formula(0, std::numeric_limits<double>::quiet_NaN());
    RecordBuilder(file, 0x33).u8(0xFF).u16(0).u16(5).bytes("0001U").u8(0);
    formula(2, 19.99);
    formula(3, -std::numeric_limits<double>::infinity());
    // Cells given again, one above those before it: the last of each holds.
    RecordBuilder(file, 0x0E).u8(0xFF).u16(2).u16(1).real(99.5);
    formula(2, 7.25);

    Rows expected = fees;
    expected[1][2] = 99.5;
    expected.push_back({"0001U", {}, 7.25, {}});
    EXPECT_EQ(rowsIn(openWorksheet, file + end), expected);
}

struct Sample {
    const char* kind;
    Opener open;
    QByteArray content;
};

std::vector<Sample> samples()
{
    const ScratchFolder folder;
    WorkbookWriter writer(folder.file("4.xls"), {"CODE", "MOD", "S1", "S2"});
    for (size_t i = 1; i < fees.size(); ++i)
        writer.write(fees[i]);
    writer.finish();
    const QByteArray foreign = foreignWorkbookFile(fees, {1, 2});
    return {{"Excel 4.0", openBook, contentOf(folder.file("4.xls"))},
            {"Excel 97", openBook, foreign},
            {"Excel 97 records", openBook, *readCompoundStream(foreign, {"Workbook"})},
            {"dBASE", openDbase, dbaseFile(fees)},
            {"Lotus", openWorksheet, lotusFile(fees)},
            {"text", openDelimitedText, "CODE,\"S1\"\r\n100,\"1,\"\"0\n\"\r\n\xC3\xA9,"}};
}

TEST(BadInput, AFileOfAnotherKindIsRefusedByName)
{
    const ScratchFolder folder;
    const auto all = samples();
    for (const Sample& sample : all) {
        QStringList paths{folder.file("missing"), folder.write("empty", {}), folder.path()};
        for (const Sample& other : all) {
            if (other.open != sample.open)
                paths << folder.write(other.kind, other.content);
        }
        for (const QString& path : paths)
            EXPECT_THAT(errorOf([&] { sample.open(path); }), HasText(path + ": ")) << sample.kind;
    }
}

TEST(BadInput, ACutFileIsNeverTakenForAShorterTable)
{
    const ScratchFolder folder;
    for (const Sample& sample : samples()) {
        if (sample.open == openDelimitedText)
            continue;
        for (qsizetype size = 0; size < sample.content.size(); ++size) {
            const QString path = folder.write(QString::number(size), sample.content.left(size));
            const QString error = errorOf([&] { EXPECT_EQ(namesAndRowsOf(*sample.open(path)), fees); });
            ASSERT_TRUE(error.isEmpty() || error.startsWith(path)) << sample.kind << " cut at " << size;
            QFile::remove(path);
        }
    }
}

// Tells most under the sanitizers. VELUMO_MUTATIONS makes the run longer.
TEST(BadInput, AMutatedFileGivesWholeRowsOrAnErrorThatNamesIt)
{
    const int rounds = std::max(1500, qEnvironmentVariableIntValue("VELUMO_MUTATIONS"));
    const ScratchFolder folder;
    std::mt19937 random(1);
    for (const Sample& sample : samples()) {
        for (int round = 0; round < rounds; ++round) {
            QByteArray content = sample.content;
            for (auto changes = 1 + random() % 6; changes > 0; --changes) {
                const char byte =
                    random() % 2 ? static_cast<char>(random()) : "\0\1\x7F\xFE\xFF\""[random() % 6];
                const qsizetype length = random() % 4 ? 1 : 4;
                content.replace(random() % (content.size() - length + 1), length, QByteArray(length, byte));
            }
            const QString path = folder.write("mutant", content);
            const QString error = errorOf([&] {
                const auto source = sample.open(path);
                for (Row row; source->next(row);)
                    ASSERT_EQ(row.size(), source->columns().size());
            });
            ASSERT_TRUE(error.isEmpty() || error.startsWith(path))
                << sample.kind << ": " << qPrintable(error);
            QFile::remove(path);
        }
    }
}

} // namespace
} // namespace velumo
