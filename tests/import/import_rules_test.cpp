#include "formats/excel/biff.h"
#include "formats/records.h"
#include "import/import_source.h"
#include "import_fixture.h"
#include "support/table_files.h"

namespace velumo {
namespace {

using ImportRules = ImportTest;
const Value null;

TEST_F(ImportRules, EveryKindOfFileGivesTheSameValues)
{
    const Rows table{{"CODE", "MOD", "S1", "S2", "Freq5", "Tag"},
                     {100, null, 12.5, 1050, 3, null},
                     {70450, "TC", 0.07, null, 4, "x"},
                     {7045026, null, null, 99.99, 5, null},
                     {99999, null, 1, 1, 1, "x"}};
    const QByteArray text = "CODE,MOD,S1,S2,Freq5,Tag\r\n100,,12.50,\"$1,050.00\",3,\r\n70450,TC,.07,,4,x\r\n"
                            "7045026,,,99.99,5,\r\n99999,,1,1,1,x\r\n";
    // Neither the text file beside the workbook nor the tables with the shorter name may be touched or read.
    const QStringList paths{files.write("fees.csv", text),
                            files.write("fees.xls", foreignWorkbookFile(table, {2, 3})),
                            accessFile({{"Fees", table}}), files.write("fees.2025.DBF", dbaseFile(table)),
                            files.write("fees.2025.wk1", lotusFile(table))};
    files.write("fees.dbf", dbaseFile({{"CODE", "S1"}, {100, 1}}));
    const QStringList entries = files.entries();

    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        db.update(sessionTable(), {{"S1", 0}, {"S2", 0}, {"Freq5", 0}, {"Tag", null}});
        EXPECT_EQ(importFile(fees, path).toLower(), "file imported successfully");
        EXPECT_EQ(filled({"Freq5"}), Rows());
        EXPECT_EQ(importFile(frequencies, path).toLower().trimmed(), "file imported successfully");
        EXPECT_EQ(filled({"S1", "S2", "Freq5", "Tag"}), (Rows{{"00100", 12.5, 1050, 3, null},
                                                              {"7045026", 0, 99.99, 5, null},
                                                              {"70450TC", 0.07, 0, 4, "+"}}));
    }
    EXPECT_EQ(files.entries(), entries);
    EXPECT_EQ(contentOf(paths.first()), text);
}

TEST_F(ImportRules, AWorkbookGivesTheAmountsThatItsSheetShows)
{
    struct Column {
        QString heading;
        QString format;
        Row values; ///< Of the codes 100 and 140.
        Row stored;
    };
    const QString accounting = R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))";
    const QString comma = R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))";
    const std::vector<Column> columns{
        {"S1", "$#,##0.00", {55.41 * 1.15, -4.005}, {63.72, -4.01}},
        {"S2", accounting, {0, -5}, {0, -5}},
        {"S3", "0.00;[Red]0.00", {-5, 17.5}, {-5, 17.5}},
        {"S4", "[>=100]0;0.00", {5.5555, 155.5}, {5.56, 156}},
        {"S5", "0%", {0.15, 1}, {0.15, 1}},
        {"Freq1", "0", {2.5, 2.5}, {3, 3}},
        {"Freq2", comma, {0, 1234.5678}, {0, 1234.57}},
        {"Freq3", "#,##0,", {1234567, 1234.4}, {1234567, 1234}},
        {"Freq4", "#,##0.00;(#,##0.00)", {-12.345, 0.125}, {-12.35, 0.13}},
        {"Freq5", "", {12.3456, 63.7215}, {12.3456, 63.7215}},
    };
    Rows sheet{{"CODE"}, {100}, {140}};
    Rows stored{{"00100"}, {"00140"}};
    QStringList headings;
    std::map<int, QString> formats;
    for (const Column& column : columns) {
        if (!column.format.isEmpty())
            formats.emplace(static_cast<int>(sheet[0].size()), column.format);
        sheet[0].push_back(column.heading);
        headings << column.heading;
        for (size_t code = 0; code < 2; ++code) {
            sheet[code + 1].push_back(column.values[code]);
            stored[code].push_back(column.stored[code]);
        }
    }
    // A zero must take the place of the old amount.
    for (const char* code : {"00100", "00140"})
        setCells(code, {{"S2", 7}, {"Freq2", 7}});
    const QString path = files.write("fees.xls", foreignWorkbookFile(sheet, {1}, formats));
    EXPECT_EQ(importFile(fees, path), "File imported successfully");
    EXPECT_EQ(importFile(frequencies, path).trimmed(), "File imported successfully");
    EXPECT_EQ(filled(headings), stored);
}

TEST_F(ImportRules, AWorkbookFormulaSavedWithoutItsResultIsLogged)
{
    setCells("00100", {{"S1", 7}, {"USRDF", "kept"}});
    const QString path = files.write(
        "fees.xls",
        foreignWorkbookFile({{"CODE", "S1", "USRDF"}, {100, "=55.41*1.15", "=ROUND(2.5,0)"}, {140, 12}},
                            {1, 2}, {{1, "$#,##0.00"}}));
    EXPECT_EQ(importFile(fees, path), partlyImported);
    EXPECT_THAT(
        log(),
        HasText("\"Record number :2 has a formula without its result in S1, which is not a number\"\r\n"
                "\"Record number :2 has a formula without its result in USRDF\"\r\n"));
    EXPECT_EQ(filled({"S1", "USRDF"}), (Rows{{"00100", 7, "kept"}, {"00140", 12, null}}));
}

TEST_F(ImportRules, AWorkbookDateIsTheTextThatItsCellShowsAndNeverAFee)
{
    setCells("00100", {{"S1", 7}, {"Freq1", 7}});
    const Rows sheet{{"CODE", "S1", "S2", "USRDF", "Freq1"},
                     {100, 45672, 5, 45689, 45672},
                     {99213, 45717, 6, null, 45717}};
    const QString path = files.write(
        "fees.xls", foreignWorkbookFile(sheet, {}, {{1, "M/D/YY"}, {3, "mm/dd/yyyy"}, {4, "m/d/yyyy"}}));
    EXPECT_EQ(importFile(fees, path), partlyImported);
    EXPECT_THAT(log(), HasText("\"Record number :2 has 1/15/2025 in S1, which is not a number\"\r\n"
                               "\"Record number :3 has 3/1/2025 in S1, which is not a number\"\r\n"));
    EXPECT_THAT(importFile(frequencies, path), HasText("None of its values under Freq1 is a number."));
    EXPECT_THAT(log(), HasText("\"Record number :2 has 1/15/2025 in Freq1, which is not a number\"\r\n"
                               "\"Record number :3 has 3/1/2025 in Freq1, which is not a number\"\r\n"));
    EXPECT_EQ(filled({"S1", "S2", "USRDF", "Freq1"}),
              (Rows{{"00100", 7, 5, "02/01/2025", 7}, {"99213", 0, 6, null, 0}}));

    // The section of its format that a number falls in says whether it is a date or a time, also one that
    // shows only digits; an amount beside a date section is a fee.
    struct Case {
        QString format;
        double number;
        QString shown;
        bool isFee;
    };
    const std::vector<Case> cases{
        {"[<100]0.00;m/d/yyyy", 45672, "1/15/2025", false},
        {R"([Red][<=0]"none";m/d/yyyy)", 45672.75, "1/15/2025", false},
        {"[>=100]m/d/yyyy;0.00", 61, "61", true},
        {"#,##0.00 USD", 63.7215, "63.72", true},
        {"yyyy", 45672.75, "2025", false},
        {"[h]", 0.75, "18", false},
        {"[h]", 1.5, "36", false},
        {"mm", 45672.75, "01", false},
        {"d", 45672.75, "15", false},
        {"[ss]", 0.001, "86", false},
        {"0.00;[h]", -1.5, "36", false},
        // The text section serves no number.
        {"m/d/yyyy;@", -63.72, "#######", false},
        {"[$-409]mmmm d, yyyy;@", -1, "#######", false},
        {"[h]:mm:ss;@", -0.5, "#######", false},
        {"[<45000]m/d/yyyy;@", 45672, "1/15/2025", false},
        {"0.00;@", -5, "-5", true},
        {"#,##0.00;@", 63.72, "63.72", true},
    };
    for (const auto& [format, number, shown, isFee] : cases) {
        SCOPED_TRACE(format.toStdString());
        setCells("00100", {{"S1", 7}, {"USRDF", null}, {"Freq1", 7}});
        const QString book =
            files.write("shown.xls",
                        foreignWorkbookFile({{"CODE", "S1", "USRDF", "Freq1"}, {100, number, number, number}},
                                            {}, {{1, format}, {2, format}, {3, format}}));
        EXPECT_EQ(importFile(fees, book), isFee ? "File imported successfully" : partlyImported);
        EXPECT_EQ(log().contains(QString("Record number :2 has %1 in S1, which is not a number").arg(shown)),
                  !isFee);
        importFile(frequencies, book);
        const Value fee = isFee ? Value(shown.toDouble()) : Value(7);
        EXPECT_EQ(filled({"S1", "USRDF", "Freq1"}), (Rows{{"00100", fee, shown, fee}}));
    }
}

TEST_F(ImportRules, AWorkbookShowsTheDatesOfColumnsThatItDoesNotReadOnlyWhereALineAsks)
{
    // Date's only digits above zero keep its line from being filler, which then lacks its code; Note's
    // dates show the marker.
    setCells("00100", {{"S1", 7}});
    const Rows sheet{
        {"CPT", "S1", "Date", "Note"}, {100, 5, null, 45672}, {140, 6, null, 45672}, {null, 0, 45672, null}};
    const QString path =
        files.write("fees.xls", foreignWorkbookFile(sheet, {}, {{2, "m/d/yyyy"}, {3, R"(d "xxXXxx")"}}));
    EXPECT_EQ(importFile(fees, path), partlyImported);
    EXPECT_EQ(filled({"S1"}), (Rows{{"00100", 7}, {"00140", 6}}));
    EXPECT_EQ(log().count("Record number :"), 1);
    EXPECT_THAT(log(), HasText("\"Record number :4 is not numeric\""));

    // Asked for CODE and S1 only, the source leaves the dates to be asked for.
    const auto source = openImportSource({path});
    source->readsOnly({0, 1});
    SourceRecord record;
    ASSERT_TRUE(source->next(record));
    EXPECT_EQ(record.cells, (Row{100, 5, null, null}));
    EXPECT_TRUE(record.holds(3, u"XXXXXX"));
    EXPECT_EQ(record.cell(3), "15 xxXXxx");
    ASSERT_TRUE(source->next(record) && source->next(record));
    EXPECT_EQ(record.cells, (Row{null, 0, null}));
    EXPECT_FALSE(record.holds(2, u"XXXXXX"));
    EXPECT_TRUE(record.hasDigitAboveZero(2));
    EXPECT_EQ(record.cell(2), "1/15/2025");
    EXPECT_TRUE(record.showsDateOrTime(2));
}

/// A workbook of a hundred bytes, a sheet alone: CODE and S1, the fee of one code below them and, when asked,
/// a number in the sheet's last cell, below 65,534 empty rows.
QByteArray workbookWithLastCell(bool lastCell)
{
    QByteArray sheet;
    RecordBuilder(sheet, biff::Bof).u16(biff::version8).u16(biff::Worksheet);
    for (const auto& [row, column, text] : {std::tuple(0, 0, "CODE"), {0, 1, "S1"}, {1, 0, "99213"}}) {
        const QByteArrayView bytes(text);
        RecordBuilder(sheet, biff::Label).u16(row).u16(column).u16(0).u16(bytes.size()).u8(0).bytes(bytes);
    }
    RecordBuilder(sheet, biff::Number).u16(1).u16(1).u16(0).real(12.5);
    if (lastCell)
        RecordBuilder(sheet, biff::Number).u16(65'535).u16(255).u16(0).real(1);
    RecordBuilder(sheet, biff::Eof);
    return sheet;
}

TEST_F(ImportRules, AnEmptyRowOfASheetCostsNothingForEachOfItsColumns)
{
    const QString near = files.write("near.xls", workbookWithLastCell(false));
    const QString far = files.write("far.xls", workbookWithLastCell(true));
    for (const QString& path : {near, far}) {
        db.update(sessionTable(), {{"S1", 0}});
        EXPECT_EQ(importFile(fees, path), "File imported successfully");
        EXPECT_EQ(filled({"S1"}), (Rows{{"99213", 12.5}}));
    }

    // The import looks at the cells of a record, which are the row's as far as its last: the first row's
    // two and the last row's 256.
    const auto source = openImportSource({far});
    SourceRecord record;
    size_t cells = 0;
    int records = 0;
    while (source->next(record)) {
        cells += record.cells.size();
        ++records;
    }
    EXPECT_EQ(records, 65'535);
    EXPECT_EQ(cells, 2 + 256);
}

TEST_F(ImportRules, FeesInText)
{
    db.insert(sessionTable(), {{"CODEMOD", "0010026"}, {"S1", 0}, {"S2", 0}});
    db.insert(sessionTable(), {{"CODEMOD", "10026"}, {"S1", 0}, {"S2", 0}});
    struct Case {
        QByteArray text;
        Rows filled;
        QString message = "File imported successfully";
    };
    const std::vector<Case> cases{
        {"CODE,S1,S2\r\n", {}, "No record was imported.\r\n\r\nThe file has no records under its headings."},
        {"\xEF\xBB\xBF"
         "cpt,s1\n100,1\r10004,2",
         {{"00100", 1, 0}, {"10004", 2, 0}}},
        {"Procedure Code,Old S1,Fee S1,s2 amount\n100,1,$2,-3\n", {{"00100", 2, -3}}},
        {"\"Code\",\"Name, \"\"long\"\"\",S1,S2\n100,\"a,\nb\",1,2\n", {{"00100", 1, 2}}},
        {"CODE,S1\n\"0010026\",1\n\"'140\",2\n 10004 ,3\n",
         {{"0010026", 1, 0}, {"00140", 2, 0}, {"10004", 3, 0}}},
        {"CODEMOD,S1\n70450tc,1\n10004,2\n", {{"10004", 2, 0}, {"70450TC", 1, 0}}},
        {"CODE,S1,MOD,S2\n70450,1,26,2\n10004,3\n10021,4,0,5,6,7\n",
         {{"10004", 3, 0}, {"10021", 4, 5}, {"7045026", 1, 2}}},
        {"CODE,S1,S2\n100,n/a,1\n140,\"12,50\",1e999\n", {{"00100", 0, 1}}, partlyImported},
        {"CODE,S1\n100,1\n100041234,2\n,3\n1' OR '1,4\n\n", {{"00100", 1, 0}}},
        {"CODE,S1,Note\n100,1,xxXXxx\n140,2,XXXXXX\n400,3,XXXXXXX", {{"00140", 2, 0}}}};
    for (const auto& [text, expected, message] : cases) {
        SCOPED_TRACE(text.toStdString());
        db.update(sessionTable(), {{"S1", 0}, {"S2", 0}});
        EXPECT_EQ(importText(fees, text), message);
        EXPECT_EQ(filled({"S1", "S2"}), expected);
    }
}

TEST_F(ImportRules, FrequenciesInText)
{
    EXPECT_EQ(importText(frequencies, "\"Code\",Modifier,freq10,2025 Freq3,Zip code,Tag\n"
                                      "100,,-5,\"$7.50\",1,x\n"
                                      "70450,26,many,2,XXXXXX\n"
                                      "10004,0,9,9\n"),
              partlyImported);
    EXPECT_THAT(log(), HasText("Record number :3 has many in Freq1, which is not a number"));
    EXPECT_EQ(filled({"Freq1", "Freq3", "Tag"}), (Rows{{"00100", -5, 7.5, null}, {"7045026", 0, 2, null}}));
}

TEST_F(ImportRules, TagsAndUserFieldsAreSetButNeverCleared)
{
    setCells("00140", {{"Tag", "+"}, {"USRDF", "kept"}});
    setCells("00400", {{"USRDF", "kept"}});
    EXPECT_EQ(importText(fees, "CODE,S1,TAG,USRDF\n"
                               "100,1,no,\"007,$5'\"\n"
                               "140,2,\"\",  \n"
                               "400,3,,12345678901\n"
                               "560,,,1234567890\n"),
              partlyImported);
    EXPECT_EQ(filled({"S1", "Tag", "USRDF"}), (Rows{{"00100", 1, "+", "007,$5'"},
                                                    {"00140", 2, "+", "kept"},
                                                    {"00400", 3, null, "kept"},
                                                    {"00560", 0, null, "1234567890"}}));
    EXPECT_TRUE(log().endsWith("\"\r\n\"Record number :4 has a user field of more than 10 characters\"\r\n"));
}

TEST_F(ImportRules, AnUnclosedQuoteCostsOnlyTheRestOfItsLine)
{
    EXPECT_EQ(importText(fees, "CODE,S1,MOD,S2\n100,1,,\"2\n70450,3,\"26,4\n140,5,,6\n"), partlyImported);
    EXPECT_EQ(filled({"S1", "S2"}), (Rows{{"00100", 1, 0}, {"00140", 5, 6}}));
    EXPECT_THAT(log(), HasText("Record number :2 has a quotation mark"));
    EXPECT_THAT(log(), HasText("Record number :3 has a quotation mark"));
}

TEST_F(ImportRules, ALineOfTextCostsItsOwnFieldsHoweverManyHeadingsThereAre)
{
    // Given a cell for each heading, the 1,000 lines of this file would be 16 million cells.
    const QByteArray text =
        "CODE,S1" + QByteArray(16'000, ',') + "\n" + QByteArray("100,1\n140\n").repeated(500);
    const auto source = openImportSource({files.write("values.csv", text)});
    SourceRecord record;
    for (const size_t fields : {2, 1}) {
        ASSERT_TRUE(source->next(record));
        EXPECT_EQ(record.cells.size(), fields);
    }
    EXPECT_EQ(importText(fees, text), "File imported successfully");
    EXPECT_EQ(filled({"S1"}), (Rows{{"00100", 1}}));

    // Nor does a line of millions of fields cost more than a sheet's columns: these took 150 MB.
    const double peakBefore = peakMegabytes();
    EXPECT_EQ(importText(fees, "CODE,S1\n140,2" + QByteArray(3'000'000, ',') + "\"\n"), partlyImported);
    EXPECT_LT(peakMegabytes() - peakBefore, 40);
    EXPECT_EQ(filled({"S1"}), (Rows{{"00100", 1}, {"00140", 2}}));
    EXPECT_THAT(log(), HasText("Record number :2 has a quotation mark that is not closed"));
}

TEST_F(ImportRules, AHeadingCostsAboutItsOwnText)
{
    const QByteArray widest = "CODE,S1" + QByteArray(mostHeadings - 2, ',') + "\n100,1\n";
    EXPECT_EQ(importText(fees, widest), "File imported successfully");
    const QString wider = files.write("wider.csv", "CODE" + QByteArray(mostHeadings, ',') + "\n100,1\n");
    EXPECT_EQ(run(fees, wider), "Importing Problem.  If problem persists contact support\r\n\r\n" + wider +
                                    ": Its headings have more than 16384 columns, which no sheet can have.");

    // Split into a list at each of its million semicolons, this heading of 3 MB took 60 MB.
    const QByteArray semicolons = "CODE;" + QByteArray("S1;").repeated(1'000'000) + "\n100;1\n";
    const double peakBefore = peakMegabytes();
    EXPECT_EQ(importText(fees, semicolons),
              "No record was imported.\r\n\r\n"
              "Its columns are separated by semicolons; they must be separated by commas.");
    EXPECT_LT(peakMegabytes() - peakBefore, 40);
}

TEST_F(ImportRules, TablesHaveWholeNamesAndTheirOwnRulesForNegativeValues)
{
    const QString path =
        accessFile({{"Values",
                     {{"cpt", "Code", "S1", "S2", "Freq1", "Freq2", "Freq3", "Old S1", "usrdf"},
                      {"10004", " 100 ", "-1", "-1", "-1", "-1", "-1", "9", "x"},
                      {"10004", "140", "word", ".5", "2", "word", ".5", "9", "x"},
                      {"10004", null, "3", "3", "3", "3", "3", "9", "x"}}}});
    for (const char* code : {"00100", "00140"})
        setCells(code, {{"S1", 7}, {"S2", 7}, {"Freq1", 7}, {"Freq2", 7}, {"Freq3", 7}});

    EXPECT_EQ(importFile(fees, path), partlyImported);
    EXPECT_EQ(importFile(frequencies, path), partlyImported);
    EXPECT_THAT(log(), HasText("\"Record number :3 has word in Freq2, which is not a number\""));
    EXPECT_EQ(filled({"S1", "S2", "Freq1", "Freq2", "Freq3", "USRDF"}),
              (Rows{{"00100", 7, 7, 7, 0, 0, null}, {"00140", 7, 0.5, 2, 7, 0.5, null}}));
}

} // namespace
} // namespace velumo
