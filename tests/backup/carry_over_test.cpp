/*
 * Drives the WinSeek window from outside: tests press its buttons, pick list entries and compare
 * the prompts, lists and database cells that result. A scratch folder stands for the drives and
 * holds the prior-year files a test makes. The answers and files for the prompts are queued first,
 * because the click uses them up. An import fills List1 and a copy needs one of its entries, so
 * import() comes before copy().
 */
#include "backup/carry_over_window.h"
#include "support/access_files.h"
#include "support/gui.h"
#include "support/test_desktop.h"
#include "support/testing.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace velumo {
namespace {

using testing::ElementsAre;

const Row heading{"CODEMOD", "S1", "S2", "S3", "S4", "S5", "Freq1", "Freq2", "Freq3", "Freq4", "Freq5"};

Row priorRow(const char* code, Value first, Value second = 0)
{
    return {code, std::move(first), std::move(second), 0, 0, 0, 0, 0, 0, 0, 0};
}

class CarryOver : public testing::Test, public TestDesktop {
protected:
    CarryOver()
    {
        // Nothing creates the folder "gone", so a search also meets a drive that does not exist.
        windows.define<WinSeek>("WinSeek", std::vector<Drive>{{"Home", {drives.file("home")}},
                                                              {"Gone", {drives.file("gone")}},
                                                              {"Media", {drives.file("media")}}});
        // Known values let a test tell a cell that was left alone from one that received a 0.
        db.execute("UPDATE DATA0001 SET S1 = 1, S2 = 2, S3 = 3");
    }

    /// Gives the messages after the note.
    QStringList import(Window& window, const QList<ChosenFile>& files)
    {
        // An empty file list acts as a cancelled choice.
        prompts.answers = {true};
        prompts.files = files;
        click(window, "btn(2)");
        return prompts.takeTexts().mid(1);
    }

    QStringList copy(Window& window, const QString& session)
    {
        choose(window, "List1", session);
        click(window, "btn(0)");
        return prompts.takeTexts();
    }

    QString priorAccessFile() const
    {
        // Main mixes a padded code, a null and a negative value; Unused has only zeros; Spoilt has
        // a word where a number belongs; Evil gives SQL text as its table name.
        return writeAccessFile(
            drives.file("rbrvs.mdb"),
            {{"Sessions",
              {{"session", "sestab"},
               {"Default", "DATA0000"},
               {"Main", "DATA0001"},
               {"Unused", "DATA0002"},
               {"Spoilt", "DATA0003"},
               {"Evil", "DATA0001; DROP TABLE x"}}},
             {"DATA0001",
              {heading, priorRow("99213  ", 52.5, {}), priorRow("10004", -4), priorRow("GONE", 7)}},
             {"DATA0002", {heading, priorRow("99213", 0)}},
             {"DATA0003", {heading, priorRow("10004", 9, ""), priorRow("99213", 9, "much")}}});
    }

    Row schedules(const char* code) { return {cell(code, "S1"), cell(code, "S2"), cell(code, "S3")}; }

    QString plant(const QString& folder, const QString& name = "parms.mdb") const
    {
        QDir().mkpath(drives.file(folder));
        return drives.write(folder + '/' + name, "x");
    }

    static bool searchEnds(Window& window)
    {
        return QTest::qWaitFor([&] { return textOf(window, "Label2") == " *** Search Complete ***"; },
                               60'000);
    }

    ScratchFolder drives;
};

TEST_F(CarryOver, CopiesFromAnAccessFileIntoTheGrid)
{
    RecordView& grid = state.records(CodeSetId::RBRVS);
    // The grid stands on this row before the import, so its value at the end shows that the copy
    // also refreshes the view.
    grid.findFirst(holdsCode("CODEMOD", "99213"));
    ASSERT_EQ(grid.value("S1"), 1);

    Window& window = open("WinSeek");
    EXPECT_EQ(import(window, {{priorAccessFile()}}), QStringList());
    EXPECT_THAT(entriesOf(window, "List1"), ElementsAre("Main", "Unused", "Spoilt", "Evil"));
    EXPECT_FALSE(control(window, "btn(0)").isEnabled());

    EXPECT_THAT(copy(window, "Unused"), ElementsAre(HasText("does not have any items")));
    EXPECT_THAT(copy(window, "Main"), ElementsAre("Prior RBRVS Data Imported Successfully"));
    EXPECT_EQ(windows.find("WinSeek"), nullptr);
    // The null in S2 leaves the 2 in place, while the 0 in S3 replaces the 3. For 10004 the
    // negative S1 keeps the whole row from being copied, its zeros included.
    EXPECT_EQ(schedules("99213"), (Row{52.5, 2, 0}));
    EXPECT_EQ(schedules("10004"), (Row{1, 2, 3}));
    EXPECT_EQ(grid.value("S1"), 52.5);
}

TEST_F(CarryOver, OnlyReadsAStoreOfOurOwn)
{
    TestDesktop lastYear;
    lastYear.setCells("99213", {{"Freq5", 120}});
    const QByteArray before = contentOf(lastYear.db.path());

    Window& window = open("WinSeek");
    import(window, {{ lastYear.db.path() }});
    copy(window, "My Session");
    EXPECT_EQ(cell("99213", "Freq5"), 120);
    EXPECT_TRUE(contentOf(lastYear.db.path()) == before);
}

TEST_F(CarryOver, ReadsAPriorStoreWhoseWriterDiedInTheMiddleOfAChangeAsItWasBefore)
{
    TestDesktop lastYear;
    lastYear.setCells("99213", {{"Freq5", 120}});
    const QString prior = drives.file("rbrvs.mdb");
    // The script changes a copy. Its cache of 10 pages is too small for the update, so SQLite
    // writes changed pages to the file before any commit, and os._exit skips the rollback of an
    // orderly close. A half-changed file and its journal stay behind.
    QFile::copy(lastYear.db.path(), prior);
    // The writer set every count, wrote some of them to the file and died.
    outputOfPython(R"py(
import os, sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute('PRAGMA cache_size = 10')
c.execute('BEGIN')
for table, in c.execute("SELECT name FROM sqlite_schema WHERE type = 'table' AND name GLOB 'DATA*'").fetchall():
    c.execute(f'UPDATE {table} SET Freq5 = 999')
os._exit(0))py",
                   {prior});
    const QByteArray file = contentOf(prior);
    const QByteArray journal = contentOf(prior + "-journal");
    ASSERT_GT(journal.size(), 0);

    Window& window = open("WinSeek");
    import(window, {{ prior }});
    copy(window, "My Session");
    // An ordinary open would roll the journal back into the file and delete it. Here the old 120
    // must be read while both files keep their bytes.
    EXPECT_EQ(cell("99213", "Freq5"), 120);
    EXPECT_TRUE(contentOf(prior) == file);
    EXPECT_TRUE(contentOf(prior + "-journal") == journal);
}

TEST_F(CarryOver, RefusesOurDatabaseAndWhatIsNone)
{
    // The link has a name of its own, so comparing paths as text would not show that it leads to
    // the open database.
    QFile::link(db.path(), drives.file("link.mdb"));
    Window& window = open("WinSeek");
    EXPECT_THAT(import(window, {{drives.file("link.mdb")}, {drives.write("rbrvs.mdb", "a letter")}}),
                ElementsAre("You have not selected a previous year's rbrvs.mdb",
                            "Prior year data NOT imported.", HasText("not an Access")));
    EXPECT_THAT(import(window, {}), ElementsAre("Prior year data NOT imported.", HasText("Cancel")));
    EXPECT_FALSE(control(window, "Frame2").isVisible());
}

TEST_F(CarryOver, NamesTheFolderInWhichItLooksFirst)
{
    const ScratchFolder user;
    const QByteArray ownHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", ownHome); });
    qputenv("HOME", QFile::encodeName(user.path()));
    const QString lastYear = user.file("RBRVS Velumo 2024");

    Window& window = open("WinSeek");
    EXPECT_THAT(textOf(window, "Label1"),
                HasText("The default path for the 2024 RBRVS Velumo software is " + lastYear + ".\r\n"));
    QDir().mkpath(lastYear);
    // On the first pass last year's folder has no rbrvs.mdb, so the choice starts in home. The
    // file written at the end of that pass makes the second one start in last year's folder.
    for (const QString& start : {home.path(), lastYear}) {
        import(window, {});
        EXPECT_EQ(prompts.fileChoices.last().folder, start);
        user.write("RBRVS Velumo 2024/rbrvs.mdb", "x");
    }
}

TEST_F(CarryOver, AFailureChangesNothing)
{
    const std::array<std::array<const char*, 3>, 2> cases{
        {{"Spoilt", "Unknown (1)", "S2 must be a number"}, {"Evil", "RBRVS prior to 2001", "no table"}}};
    for (const auto& [session, step, reason] : cases) {
        Window& window = open("WinSeek");
        import(window, {{ priorAccessFile() }});
        EXPECT_THAT(copy(window, session), ElementsAre(HasText(step), HasText(reason)));
        EXPECT_EQ(windows.find("WinSeek"), nullptr);
        // Spoilt lists a 9 for 10004 ahead of its bad row, so the 1 here shows that no part of a
        // failed copy stays.
        EXPECT_EQ(schedules("10004"), (Row{1, 2, 3}));
    }
}

TEST_F(CarryOver, SearchesTheDrivesWithoutFollowingLinks)
{
    // The order counts: subfolders come before the folder that holds them. PARMS.MDB is found
    // whatever the case of the file name, but home/tolvar below is not, as the folder's case
    // matters.
    const QStringList expected{plant("home/Tolvar/b"), plant("home/Tolvar/a", "PARMS.MDB"),
                               plant("home/Tolvar"), plant("media/My Tolvar 98")};
    plant("home/tolvar");
    plant("home/Tolvar", "other.mdb");
    // Following this link would lead back to the top of the drive and round again.
    QFile::link(drives.file("home"), drives.file("home/Tolvar/loop"));

    Window& window = open("WinSeek");
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(searchEnds(window));
    EXPECT_EQ(entriesOf(window, "lstFoundFiles"), expected);

    // After a search cmdSearch waits for a choice in the list, then starts the import in the
    // folder of the chosen file.
    EXPECT_FALSE(control(window, "cmdSearch").isEnabled());
    choose(window, "lstFoundFiles", expected[3]);
    prompts.answers = {true};
    prompts.files = {{priorAccessFile()}};
    click(window, "cmdSearch");
    EXPECT_EQ(prompts.fileChoices.value(0).folder, drives.file("media/My Tolvar 98"));
    EXPECT_THAT(copy(window, "Main"), testing::Contains("Prior RBRVS Data Imported Successfully"));
}

TEST_F(CarryOver, ASearchCanBeStoppedOrSkipADriveButNotBeClosed)
{
    plant("home/Tolvar");
    const QString onMedia = plant("media/Tolvar");
    for (const auto& [button, found] : {std::pair("cmdExit", QStringList{onMedia}), {"cmdSearch", {}}}) {
        Window& window = open("WinSeek");
        // The calls follow without a wait, so the search is still on Home, the first drive.
        // cmdExit skips to the next drive and the file on Media is found, while cmdSearch ends the
        // search with nothing found. Once the search is over, cmdExit closes the window.
        control<QPushButton>(window, "cmdSearch").click();
        EXPECT_FALSE(window.close());
        control<QPushButton>(window, button).click();
        ASSERT_TRUE(searchEnds(window));
        settle();
        EXPECT_EQ(entriesOf(window, "lstFoundFiles"), found);
        click(window, "cmdExit");
        EXPECT_EQ(windows.find("WinSeek"), nullptr);
    }
}

} // namespace
} // namespace velumo
