/*
 * Runs the fee and frequency imports as a user would, from the opening note through the choice of
 * a file, and of a table for Access, to the closing message. The tests compare that message, the
 * values in the session and ImportErr.log. Answers and files are queued in prompts beforehand, and
 * a WhenShown object must exist before the import starts, because the table chooser opens while
 * the import is running. Record numbers count the heading as 1, so the first record under it is 2.
 */
#include "import/user_import.h"
#include "import_fixture.h"
#include "support/table_files.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace velumo {
namespace {

using ImportCommand = ImportTest;
using testing::AllOf;
using testing::Not;

// The two commands word their failures differently, "Problem" for fees and "Error" for
// frequencies. The reason follows directly after the blank line.
const QString feeProblem = "Importing Problem.  If problem persists contact support\r\n\r\n";
const QString frequencyProblem = "Importing Error.  If problem persists contact support\r\n\r\n";
const QString canceled = "Import Canceled.  Click Ok to return to main browser.";
// Has a fee and a frequency column, so either command accepts its headings and a refusal must come
// from something else.
const Rows oneCode{{"CODE", "S1", "Freq1"}, {100, 1, 1}};

TEST_F(ImportCommand, TheGridShowsTheValuesAndStaysOnItsCode)
{
    RecordView& grid = state.records(CodeSetId::RBRVS);
    // The grid is placed before the import and not searched again, so the values below also prove
    // that it kept its record. The file's code 100 has to find 00100.
    ASSERT_TRUE(grid.findFirst(holdsCode("CODEMOD", "00100")));
    ASSERT_EQ(grid.value("S2"), 0);
    importText(fees, "CODE,S1,S2\r\n100,12.50,\"$1,050.00\"\r\n");
    EXPECT_EQ(grid.value("S1"), 12.5);
    EXPECT_EQ(grid.value("S2"), 1050);
    // Qt returns null only when no override cursor is left, so a wait cursor must have been taken
    // off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ImportCommand, CancelIsSilent)
{
    // With no answer queued, the import ends at its first note, before a file is asked for or a
    // log is begun.
    windows.open({fees});
    EXPECT_EQ(prompts.messages.value(0, "").title, "Import Schedules");
    EXPECT_TRUE(prompts.fileChoices.isEmpty());
    EXPECT_FALSE(home.entries().contains("ImportErr.log"));

    // Now the note is accepted but no file is queued. The frequency import has a log by then,
    // which says that it stopped at record 0.
    prompts.answers = {true};
    windows.open({frequencies});
    EXPECT_EQ(prompts.fileChoices.size(), 1);
    EXPECT_EQ(prompts.takeTexts().size(), 2) << "only the two notes";
    EXPECT_THAT(log(), HasText(". Stopped at record: 0"));
}

TEST_F(ImportCommand, EveryKindOfFileThatItReadsIsOfferedByItsType)
{
    prompts.answers = {true};
    windows.open({fees});
    ASSERT_EQ(prompts.fileChoices.size(), 1);
    const QStringList types = prompts.fileChoices[0].filters;
    EXPECT_EQ(types.mid(0, 3),
              (QStringList{"Excel 4.0 (*.xls)", "Access (*.mdb)", "Comma Delimited Text (*.csv)"}));
    for (const QString name : {"fees.xls", "fees.mdb", "fees.csv", "fees.dbf", "fees.wk1"}) {
        // Exactly one type may match each name, so an entry for all files would fail here as much
        // as a missing type.
        EXPECT_EQ(std::ranges::count_if(types,
                                        [&](const QString& type) {
                                            // Takes the pattern out of the brackets: "Access
                                            // (*.mdb)" gives "*.mdb)" and, without its last
                                            // character, "*.mdb".
                                            return QDir::match(type.section('(', 1).chopped(1), name);
                                        }),
                  1)
            << name.toStdString();
    }
}

TEST_F(ImportCommand, RefusesTheMainDatabaseAndBlanksInTheNameButNotInTheFolder)
{
    const QByteArray text = "CODE,S1\n100,1\n";
    // The main database is known by its file name in any case of letters; the content here is
    // plain text.
    EXPECT_EQ(run(fees, files.write("Rbrvs.MDB", text)),
              "You can not import from the RBRVS Velumo main database.");
    EXPECT_THAT(run(fees, files.write("my fees.csv", text)), HasText("cannot contain blanks"));
    // Checked before the third import, which does fill S1.
    EXPECT_EQ(filled({"S1"}), Rows());

    QDir(files.path()).mkdir("my files");
    EXPECT_EQ(run(fees, files.write("my files/fees.csv", text)), "File imported successfully");
}

TEST_F(ImportCommand, NamesTheMissingColumn)
{
    const QString noCode = R"(The import file must have a column labeled"CODE" or "CPT".)";
    const QString noFee = "The import file must have a column labeled S1, S2, S3, S4, and/or S5.";
    const auto table = [&](const Rows& rows) { return files.write("values.dbf", dbaseFile(rows)); };
    // A heading must match as a whole: CPT_CODE doesn't pass for CPT. Case doesn't matter, as
    // other tests import under FREQ1.
    EXPECT_EQ(run(fees, table({{"CPT_CODE", "S1"}, {100, 1}})), noCode);
    EXPECT_EQ(run(fees, table({{"CPT", "FREQ1"}, {100, 1}})), noFee);
    EXPECT_THAT(run(frequencies, table({{"CPT", "S1"}, {100, 1}})), HasText("labeled freq1, freq2"));
    // For a text file the same reason comes after the command's problem text, while the dBase file
    // above gets the bare reason.
    EXPECT_EQ(importText(fees, "CODE,Fee\n100,1\n"), feeProblem + noFee);
    EXPECT_EQ(importText(frequencies, "Codes,Freq1\n100,1\n"), frequencyProblem + noCode);
}

TEST_F(ImportCommand, ADamagedFileIsToldAndChangesNothing)
{
    const Rows before = wholeSession();
    // These bytes are a complete workbook. They serve once under the wrong extension and once cut
    // in half.
    const QByteArray workbook = foreignWorkbookFile(oneCode);
    const QStringList paths{files.write("empty.csv", ""),
                            files.write("binary.csv", workbook),
                            files.write("quote.csv", "CODE,S1,Freq1,\"Note\n100,1,1\n"),
                            files.write("cut.xls", workbook.first(workbook.size() / 2)),
                            files.write("cut.dbf", dbaseFile(oneCode).chopped(5)),
                            files.write("cut.wk1", lotusFile(oneCode).chopped(5)),
                            files.write("fees.txt", "CODE,S1,Freq1\n100,1,1\n"),
                            files.file("missing.csv")};
    // Each of the eight files goes through both commands, and the session is compared only after
    // all sixteen runs. The content of fees.txt is faultless; its extension alone gets it refused.
    for (const QString& path : paths) {
        EXPECT_THAT(run(fees, path), HasText(feeProblem + path));
        EXPECT_THAT(run(frequencies, path), HasText(frequencyProblem + path));
        EXPECT_THAT(log(), AllOf(HasText("\"Error Description :" + path), HasText(". Stopped at record: ")));
    }
    EXPECT_EQ(wholeSession(), before);
}

TEST_F(ImportCommand, AFailureHalfWayUndoesTheRecordsBeforeIt)
{
    // In SQLite, RAISE(ABORT) takes back only the statement that failed. The updates of 00100 and
    // 00140 before it stay in the transaction until the import itself rolls back.
    db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON " + sessionTable() +
               " WHEN old.CODEMOD = '00400' BEGIN SELECT RAISE(ABORT, 'No room.'); END");
    const QString path = accessFile({{"Fees", {{"CODE", "S1"}, {100, 1}, {140, 2}, {400, 3}}}});
    EXPECT_THAT(importFile(fees, path), AllOf(HasText(feeProblem), HasText("No room.")));
    EXPECT_EQ(filled({"S1"}), Rows());
    // Code 400 is the third record under the heading, hence number 4.
    EXPECT_THAT(log(), HasText("No room. Stopped at record: 4\"\r\n"));
}

TEST_F(ImportCommand, TheLogNumbersRecordsWithoutACptAsASpreadsheetWould)
{
    const Rows table{{"CPT", "S1", "FREQ1"}, {Value(), 1, 1}, {"100", 2, 3}};
    // The empty line of the text is no record at all. A code of blanks lacks as much as a Null one.
    const QStringList paths{files.write("values.dbf", dbaseFile(table)),
                            files.write("values.xls", foreignWorkbookFile(table)),
                            files.write("values.csv", "CPT,S1,FREQ1\r\n,1,1\r\n100,2,3\r\n\r\n"),
                            accessFile({{"Fees", {table[0], {"  ", 1, 1}, table[2]}}})};
    // The time in the title changes with each run, so it is replaced by "now" before the whole log
    // is compared.
    const QRegularExpression time(R"(\d+/\d+/\d{4} \d+:\d\d:\d\d [AP]M)");
    for (const QString& path : paths) {
        for (const auto& [command, columns] : {std::pair(fees, "S1 - S5"), {frequencies, "F1 - F5"}}) {
            SCOPED_TRACE((command + ' ' + path).toStdString());
            EXPECT_EQ(importFile(command, path), partlyImported);
            // Comparing the log as a whole also shows that nothing is left in it from the run
            // before.
            EXPECT_EQ(log().replace(time, "now"),
                      QString("\"RBRVS %1 Import Error Report for: now\r\n\r\n\"\r\n"
                              "\"Import file name: %2\r\n\r\n\"\r\n"
                              "\"Record number :2 is not numeric\"\r\n")
                          .arg(columns, path));
        }
    }
    // Both imports met the same code, and neither cleared the other's column: S1 has 2 from the
    // fees and Freq1 has 3 from the frequencies.
    EXPECT_EQ(filled({"S1", "Freq1"}), (Rows{{"00100", 2, 3}}));
}

TEST_F(ImportCommand, SaysWhyNothingWasImportedAndLogsValuesThatAreNoNumbers)
{
    const QString nothing = "No record was imported.\r\n\r\n";
    const QString tabs = "Its columns are separated by tabs; they must be separated by commas.";
    const QString seeLog = "  See log for details.";
    const Rows before = wholeSession();
    // Each case holds the command, the file, the whole message and a part of the log; an empty
    // last text means that no record may be listed. The files are all written while this list is
    // built, so their names must differ. A semicolon inside a heading, as in "Notes; misc", must
    // not be taken for a separator. In the log a value is cut after 40 characters: 41 letters give
    // 40 and an ellipsis, while 40 stay whole.
    const std::vector<std::tuple<QString, QString, QString, QString>> cases{
        {fees, files.write("semicolons.csv", "CODE;S1\r\n100;12.50\r\n"),
         nothing + "Its columns are separated by semicolons; they must be separated by commas.", ""},
        // A code of seven characters or less is looked up, and its text is no value of S1.
        {fees, files.write("semicolons2.csv", "CODE;S1\r\n99213;1\r\n"),
         nothing + "Its columns are separated by semicolons; they must be separated by commas.", ""},
        {fees, files.write("tabs.csv", "CODE\tS1\r\n99213\t45.00\r\n99214\t60.00\r\n"), nothing + tabs, ""},
        {fees, files.write("tabs5.csv", "CODE\tS1\r\n99213\t5\r\n99214\t7\r\n"), nothing + tabs, ""},
        {fees, files.write("heading.csv", "CPT,S1,Notes; misc\r\n99999,5,a\r\n"),
         nothing + "None of its codes is in the session.", ""},
        {frequencies, files.write("tabs2.csv", "CODE\tFreq1\r\n99213\t4\r\n"), frequencyProblem + tabs, ""},
        // Under a heading that holds them all, the code would be taken for each value.
        {fees, files.write("tabs3.csv", "CODE\tS1\tTAG\tUSRDF\r\n99213,21.00,x,note\r\n"), nothing + tabs,
         ""},
        {fees, files.write("tabs4.csv", "CODE,S1\r\n99213\t21.00\r\n"), nothing + tabs, ""},
        {frequencies, files.write("headings.csv", "CPT,Freq1\r\n"),
         nothing + "The file has no records under its headings.", ""},
        {fees, files.write("unknown.csv", "CODE,S1\r\n99999,5\r\n123456789,5\r\n"),
         nothing + "None of its codes is in the session.", ""},
        {fees, files.write("empty.csv", "CODE,S1,S3\r\n100,,\r\n"),
         nothing + "It has no values under S1, S3.", ""},
        {fees, files.write("words.csv", "CODE,S1\r\n100,n/a\r\n"),
         nothing + "None of its values under S1 is a number." + seeLog,
         "Record number :2 has n/a in S1, which is not a number"},
        // The log is in Windows-1252, where the ellipsis is 0x85.
        {fees,
         files.write("long.csv", "CODE,S1\r\n100," + QByteArray(41, 'a') + "\r\n140," + QByteArray(40, 'b')),
         nothing + "None of its values under S1 is a number." + seeLog,
         "\"Record number :2 has " + QString(40, u'a') + u'\x85' + " in S1, which is not a number\"\r\n" +
             "\"Record number :3 has " + QString(40, u'b') + " in S1, which is not a number\"\r\n"},
        // Numbered as the sheet numbers its rows, also when the first is empty.
        {fees,
         files.write("words.xls", foreignWorkbookFile({{Value(), Value()}, {"CPT", "S1"}, {100, "n/a"}})),
         nothing + "None of its values under S1 is a number." + seeLog,
         "Record number :3 has n/a in S1, which is not a number"},
        {frequencies, accessFile({{"Counts", {{"CPT", "FREQ2"}, {"100", "many"}, {"140", "-"}}}}),
         nothing + "None of its values under Freq2 is a number." + seeLog,
         "Record number :3 has - in Freq2, which is not a number"}};
    for (const auto& [command, path, message, logged] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(importFile(command, path), message);
        if (logged.isEmpty())
            EXPECT_THAT(log(), Not(HasText("Record number")));
        else
            EXPECT_THAT(log(), HasText(logged));
    }
    // No case may change the session, not even those whose codes were found.
    EXPECT_EQ(wholeSession(), before);

    // A bad value costs only itself: record 3 still stores 3 in Freq1, while its Freq2 stays 0.
    // The message therefore speaks of a partial import, not of a failure.
    EXPECT_EQ(importText(frequencies, "CODE,Freq1,Freq2\r\n100,1,2\r\n140,3,one\r\n"), partlyImported);
    EXPECT_TRUE(log().endsWith("\"Record number :3 has one in Freq2, which is not a number\"\r\n"));
    EXPECT_EQ(filled({"Freq1", "Freq2"}), (Rows{{"00100", 1, 2}, {"00140", 3, 0}}));
}

TEST_F(ImportCommand, TheLogIsWrittenAsTheRecordsComeAndReplacesTheLastOneAtTheEnd)
{
    // Gathered until the end, these 500,000 entries took 60 MB.
    const QByteArray text = "CPT,S1\r\n" + QByteArray(",1\r\n").repeated(500'000) + "100,1\r\n";
    // Taken after the text is built, so that the text's own memory isn't counted against the
    // import.
    const double peakBefore = peakMegabytes();
    EXPECT_EQ(importText(fees, text), partlyImported);
    // The measured peak is held against the limit only where this constant says that it can be;
    // the checks of the log run in any case.
    if (peakIsWhatWasHeld) {
        EXPECT_LT(peakMegabytes() - peakBefore, 20);
    }
    const QString written = log();
    EXPECT_THAT(written,
                HasText("\"Record number :2 is not numeric\"\r\n\"Record number :3 is not numeric\"\r\n"));
    // The 500,000 records without a code are numbers 2 to 500001. The last record, 500002, is good
    // and isn't listed.
    EXPECT_TRUE(written.endsWith("\"Record number :500001 is not numeric\"\r\n"));

    // A fee import whose file is refused leaves the log of the run before as it was.
    EXPECT_THAT(run(fees, files.write("my fees.csv", text)), HasText("cannot contain blanks"));
    EXPECT_EQ(log(), written);
    // entryList leaves hidden files out unless asked for them, so QDir::Hidden is needed to notice
    // a temporary log left behind.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"), QStringList());
}

TEST_F(ImportCommand, TheLogListsAMillionRejectionsAndCountsTheRestByTheirKinds)
{
    // Listed whole, a text file of 255 MB of these records gave a log of 6.9 GB.
    const QByteArray text =
        "CPT,S1,S2,S3,S4,S5\n" + QByteArray("1,x,x,x,x,x\n").repeated(200'000) + "1,x\n1,y\n,1\n";
    // 200,000 records with five bad values each fill the list to exactly 1,000,000 entries, the
    // last being S5 of record 200001. The three records after them are only counted. The 1 in the
    // very last record is a number, but without a code it doesn't alter this message.
    EXPECT_THAT(importText(fees, text), HasText("None of its values under S1, S2, S3, S4, S5 is a number."));
    // Read as raw bytes, since the multiplication sign is expected below as the single
    // Windows-1252 byte 0xD7.
    const QByteArray written = contentOf(home.file("ImportErr.log"));
    // The title and the file's name take three lines each.
    EXPECT_EQ(written.count('\n'), 6 + 1'000'000 + 1);
    EXPECT_TRUE(
        written.endsWith("\"Record number :200001 has x in S5, which is not a number\"\r\n"
                         "\"Not listed: 3 more rejections, 2 \xD7 has a value in S1 that is not a number, "
                         "1 \xD7 is not numeric\"\r\n"));
}

TEST_F(ImportCommand, TheNoteTheRefusalAndTheChoosersHelpOpenThePageOnImporting)
{
    const QString page = shippedPath(QString("help/main/%1.html").arg(importHelpPage));
    const QString html = contentOf(page);
    // The page has to mention each column heading and file type that the import accepts, and the
    // log by its name.
    for (const char* told : {"CODE or CPT", "MOD", "S1 to S5", "Freq1 to Freq5", "TAG", "USRDF", "(*.xls)",
                             "(*.csv)", "(*.mdb)", "(*.dbf)", "(*.wk1)", "ImportErr.log"})
        EXPECT_THAT(html, HasText(told));

    for (const QString& command : {fees, frequencies}) {
        prompts.answers = {true};
        // The blank in the file name brings about the refusal, which is the second message.
        prompts.files = {{files.write("my fees.csv", "CODE,S1\n100,1\n")}};
        windows.open({command});
        // Must stop the test here, because both messages are then read by index.
        ASSERT_EQ(prompts.messages.size(), 2);
        EXPECT_THAT(prompts.messages[0].text, HasText("Please see the help file"));
        EXPECT_THAT(prompts.messages[1].text, HasText("See Help-Importing"));
        for (const Message& message : prompts.messages)
            EXPECT_EQ(message.help, importHelpPage);
        // Without this the second command would find four messages instead of two.
        prompts.messages.clear();
    }

    // Opens the help from within the chooser and then cancels, which is why run() below reports a
    // canceled import. The chooser appears even for a database with a single table.
    const WhenShown chooser("frmTableSelect", [&](QWidget& window) {
        click(window, "btnHelp");
        const auto& browser = control<QTextBrowser>(control(window, "HelpViewer"), "page");
        EXPECT_EQ(browser.source(), QUrl::fromLocalFile(page));
        click(window, "Command1(1)");
    });
    EXPECT_EQ(run(fees, accessFile({{"Fees", oneCode}})), canceled);
}

TEST_F(ImportCommand, ImportsEvenWhenTheLogCannotBeWritten)
{
    // A folder with the log's name keeps the file from being created. The import must go on and
    // only add a sentence to its message.
    QDir(home.path()).mkdir("ImportErr.log");
    EXPECT_THAT(importText(frequencies, "CODE,Freq1\n100,4\n"),
                HasText("File imported successfully\r\n\r\nThe log could not be written."));
    EXPECT_EQ(cell("00100", "Freq1"), 4);
}

TEST_F(ImportCommand, TheChooserListsUserTablesOnceAndEnterTakesTheSelectedOne)
{
    // "mSysMine" must not be listed: the prefix of Access system tables counts in any case of
    // letters.
    const QString path =
        accessFile({{"Old fees", oneCode}, {"mSysMine", oneCode}, {"nothing", {{"CODE", "S1"}, {140, 2}}}});
    const WhenShown chooser("frmTableSelect", [](QWidget& window) {
        activate(window);
        EXPECT_EQ(entriesOf(window, "List1"), (QStringList{"Old fees", "nothing"}));
        choose(window, "List1", "nothing");
        // Escape must not close the chooser, or the Return after it would have nothing to confirm.
        QTest::keyClick(&control(window, "List1"), Qt::Key_Escape);
        QTest::keyClick(&control(window, "List1"), Qt::Key_Return);
    });
    // An Access import reports success with other capitals than a text import does.
    EXPECT_EQ(run(fees, path), "File Imported Successfully");
    // Only the chosen table was read; the code 100 of "Old fees" is absent.
    EXPECT_EQ(filled({"S1"}), (Rows{{"00140", 2}}));
}

TEST_F(ImportCommand, TheChoosersCancelAndCloseBoxImportNothing)
{
    const QString path = accessFile({{"Fees", oneCode}});
    // The Cancel button and the window's close box must end in the same message.
    for (const bool byButton : {true, false}) {
        const WhenShown chooser("frmTableSelect", [&](QWidget& window) {
            if (byButton)
                click(window, "Command1(1)");
            else
                window.close();
        });
        EXPECT_EQ(run(fees, path), canceled);
    }
    EXPECT_EQ(filled({"S1"}), Rows());
}

TEST_F(ImportCommand, ADatabaseThatCannotBeListedCanOnlyBeLeft)
{
    // The first 6000 bytes of a good database go to a file of their own. The loop adds a database
    // that opens but has no tables, which must be treated alike.
    const QString damaged = files.write("cut.mdb", contentOf(accessFile({{"Fees", oneCode}})).first(6000));
    for (const QString& path : {damaged, accessFile({})}) {
        const WhenShown chooser("frmTableSelect", [](QWidget& window) {
            EXPECT_FALSE(control(window, "Command1(0)").isEnabled());
            // Return must not get round the disabled button. Had it confirmed anything, the import
            // wouldn't end as canceled.
            QTest::keyClick(&control(window, "List1"), Qt::Key_Return);
        });
        // The '|' stands between two texts shown one after the other, so the cancel message must
        // follow the error and not replace it.
        EXPECT_THAT(run(fees, path), AllOf(HasText("There is an error connecting to the Access data base."),
                                           HasText(path), HasText('|' + canceled)));
    }
}

} // namespace
} // namespace velumo
