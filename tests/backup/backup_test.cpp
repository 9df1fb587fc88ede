#include "backup/backup.h"
#include "backup/backup_set.h"
#include "backup/restore.h"
#include "backup/windows.h"
#include "formats/database_file.h"
#include "sessions/session_list.h"
#include "support/access_files.h"
#include "support/access_judge.h"
#include "support/breaking_off.h"
#include "support/gui.h"
#include "support/test_desktop.h"

#include <QDirIterator>
#include <QSignalSpy>

namespace velumo {
namespace {

using testing::ElementsAre;

constexpr const char* warning =
    " Warning: Restore will overwrite all user defined fee information.  Do you wish to continue?";

/// What a restore must bring back of a session.
Rows usersWork(Database& db, const QString& session)
{
    Rows rows = db.rows(
        "SELECT CODEMOD, Tag, S1, S2, S3, S4, S5, Freq1, Freq2, Freq3, Freq4, Freq5, USRDF, Notes FROM " +
        readSession(db, session).strSessionTable + " ORDER BY CODEMOD");
    rows.push_back(db.rows("SELECT S1NAME, S2NAME, S3NAME, S4NAME, S5NAME, F1NAME, F2NAME, F3NAME, F4NAME, "
                           "F5NAME, OPTName, SelectZip FROM SESSIONS WHERE " +
                           isSession(session))
                       .at(0));
    return rows;
}

class Backup : public testing::Test, public TestDesktop {
protected:
    Backup()
    {
        defineBackupWindows(windows);
        defineBackupWindows(fresh.windows);
        createSession(db, {"O'Brien"});
        db.update("SESSIONS",
                  {{"CURWORKGPCI", 1.5},
                   {"GEOLOC", "ALASKA - ALASKA"},
                   {"S1NAME", "Dr. O'B – Ωmega"},
                   {"S3NAME", {}},
                   {"OPTName", ""},
                   {"SelectZip", "99501"}},
                  isSession("O'Brien"));
        db.execute("UPDATE DATA0001 SET Tag = iif(rowid % 3, NULL, '+'), S1 = rowid / 7.0, Freq5 = rowid");
        db.execute("UPDATE DATA0002 SET Tag = iif(rowid % 5, NULL, '+'), S5 = -0.1 * rowid, USRDF = 'it''s'");
    }

    QStringList backUp()
    {
        click(open("frmBackup"), "Command1");
        return prompts.takeTexts();
    }

    /// The messages after the warning.
    static QStringList restoreIn(TestDesktop& desktop)
    {
        desktop.prompts.answers = {true};
        click(desktop.open("frmBackup"), "Command2");
        QStringList texts = desktop.prompts.takeTexts();
        EXPECT_EQ(texts.takeFirst(), warning);
        return texts;
    }

    void copySetToFresh() { outputOf("cp", {"-r", home.file("backup"), fresh.home.path()}); }

    /// Everything in and below the backup folder.
    std::map<QString, QByteArray> folderContent() const
    {
        std::map<QString, QByteArray> content;
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        for (QDirIterator it(home.file("backup"), all, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo entry = it.nextFileInfo();
            content[entry.filePath()] = entry.isFile() ? contentOf(entry.filePath()) : "";
        }
        return content;
    }

    QStringList folderEntries() const
    {
        return QDir(home.file("backup"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    /// A code's saved values, as mdbtools reads them.
    Row saved(const QString& file, const QString& code, const QStringList& columns) const
    {
        const QString path = home.file("backup/" + file);
        const QStringList names = mdbtools::columnNames(path, "Data0000Bkp");
        Row values;
        for (const Row& row : mdbtools::rows(path, "Data0000Bkp")) {
            for (const QString& column : row[1] == code ? columns : QStringList())
                values.push_back(row.at(names.indexOf(column)));
        }
        return values;
    }

    /// A second program folder, with a first session of its own.
    TestDesktop fresh;
    Progress unwatched;
};

TEST_F(Backup, BringsTwoSessionsIntoANewProgramFolder)
{
    EXPECT_THAT(backUp(), ElementsAre("Backup complete"));
    EXPECT_EQ(windows.find("frmBackup"), nullptr);
    copySetToFresh();

    const QSignalSpy exits(&fresh.state, &AppState::exitRequested);
    EXPECT_THAT(restoreIn(fresh), ElementsAre("Restore complete. You will need to restart the application."));
    EXPECT_EQ(exits.size(), 1);
    EXPECT_EQ(
        fresh.db.rows("SELECT Session, SESTAB, CURWORKGPCI FROM SESSIONS ORDER BY rowid"),
        (Rows{{"Default", "DATA0000", 1}, {"My Session", "DATA00011", 1}, {"O'Brien", "DATA00021", 1}}));
    for (const char* session : {"My Session", "O'Brien"})
        EXPECT_EQ(usersWork(fresh.db, session), usersWork(db, session)) << session;

    const auto restored = allTablesOf(fresh.db);
    EXPECT_THAT(restoreIn(fresh),
                ElementsAre(HasText("DATA00011"), "Backup process has been previously executed."));
    EXPECT_TRUE(allTablesOf(fresh.db) == restored);
}

TEST_F(Backup, WritesAccessFilesWithEachSessionsOwnFees)
{
    setCells("99213",
             {{"USRDF", "XXXXXXX"}, {"Notes", "a\r\n" + QString(200, 'b')}, {"Tag", ""}, {"S2", {}}});
    setCells("10004", {{"NFTPERVU", 0.37}, {"Calcflag", {}}, {"Notes", ""}});
    backUp();

    // (1.25 x GPCI + 1.40 + 0.10) x 32.5
    EXPECT_EQ(saved("DATA0001.mdb", "99213", {"QNPART", "USRDF", "S2", "Notes"}),
              (Row{"89.38", {}, {}, "a\r\n" + QString(200, 'b')}));
    EXPECT_EQ(saved("DATA0002.mdb", "99213", {"QNPART", "USRDF"}), (Row{"109.69", "it's"}));
    EXPECT_EQ(saved("DATA0001.mdb", "10004", {"NFTPERVU", "QFLC", "Notes"}), (Row{".37", {}, {}}));

    const Rows listed = mdbtools::rows(home.file("backup/backupAllSess.mdb"), "allsessions");
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(Row(listed[1].begin(), listed[1].begin() + 6),
              (Row{"O'Brien", "DATA0002", "32.5", "0", "1", "1.5"}));
    EXPECT_EQ(mdbtools::rows(home.file("backup/DATA0002.mdb"), "SESSIONSBKP"), Rows{listed[1]});
}

TEST_F(Backup, BringsBackEveryNoteWhole)
{
    const QString withBreak = "Bill with -25 when\r\n" + QString(380, 'n');
    setCells("99213", {{"Notes", withBreak}});
    setCells("10004", {{"Notes", "Ω\n"}});
    // Longer than one row of a memo's pages.
    db.execute({"UPDATE DATA0002 SET Notes = ? || rowid WHERE rowid % 4 = 0", {QString(3000, u'Ω')}});
    backUp();
    EXPECT_EQ(saved("DATA0001.mdb", "99213", {"Notes"}), Row{withBreak});
    EXPECT_EQ(saved("DATA0002.mdb", "99213", {"Notes"}),
              Row{db.scalar("SELECT Notes FROM DATA0002 WHERE CODEMOD = '99213'")});

    copySetToFresh();
    restoreIn(fresh);
    for (const char* session : {"My Session", "O'Brien"})
        EXPECT_EQ(usersWork(fresh.db, session), usersWork(db, session)) << session;
}

TEST_F(Backup, BringsBackTheCutNotesOfAnOlderSet)
{
    setCells("99213", {{"Notes", "a\r\n" + QString(200, 'b')}});
    backUp();
    // The backup once kept a note's first 150 characters, with blanks for its line breaks.
    const QString path = home.file("backup/DATA0001.mdb");
    std::vector<std::pair<AccessTable, Rows>> tables;
    {
        const auto file = openDatabaseFile(path);
        for (const QString& name : file->tables()) {
            const auto source = file->open(name);
            auto& [table, rows] = tables.emplace_back(AccessTable{name, source->columns()}, Rows());
            const int notes = indexOf(table.columns, u"Notes");
            for (Row row; source->next(row); rows.push_back(row)) {
                if (notes >= 0 && !row[notes].isNull())
                    row[notes] = row[notes].text().left(150).replace('\r', ' ').replace('\n', ' ');
            }
        }
    }
    AccessWriter older(path);
    for (const auto& [table, rows] : tables) {
        RowSink& sink = older.addTable(table);
        std::ranges::for_each(rows, [&sink](const Row& row) { sink.write(row); });
    }
    older.commit();

    restoreSessions(fresh.db, state.folder(), unwatched);
    EXPECT_EQ(fresh.db.scalar("SELECT Notes FROM DATA00011 WHERE CODEMOD = '99213'"),
              "a  " + QString(147, 'b'));
    EXPECT_EQ(usersWork(fresh.db, "O'Brien"), usersWork(db, "O'Brien"));
}

TEST_F(Backup, ReplacesOnlyTheFilesOfTheOldSet)
{
    backUp();
    const QString tagLists = home.write("backup/taglist.mdb", "lists");
    home.write("backup/DATA0002 of March.mdb", "mine");
    dropSession(db, "O'Brien");
    db.execute("DELETE FROM DATA0001");

    EXPECT_THAT(backUp(), ElementsAre("Backup complete"));
    EXPECT_THAT(folderEntries(),
                ElementsAre("DATA0001.mdb", "DATA0002 of March.mdb", "backupAllSess.mdb", "taglist.mdb"));
    EXPECT_EQ(contentOf(tagLists), "lists");
    EXPECT_EQ(mdbtools::rows(home.file("backup/DATA0001.mdb"), "Data0000Bkp"), Rows());
}

TEST_F(Backup, AFailedRunLeavesTheOldSet)
{
    backUp();
    const auto before = folderContent();
    // The first session still fits, and the second no longer does.
    db.execute("UPDATE DATA0001 SET S1 = 5");
    db.execute({"UPDATE DATA0002 SET Notes = ?", {QString(150, 'n')}});
    {
        const FileSizeLimit fullDisk(QFileInfo(home.file("backup/DATA0002.mdb")).size() + 8192);
        EXPECT_THAT(backUp(), ElementsAre(home.file("backup/DATA0002.mdb") + ": " + qt_error_string(EFBIG),
                                          "Error creating backup tables."));
    }
    EXPECT_NE(windows.find("frmBackup"), nullptr);

    QFile::remove(home.file("backupAllSess.mdb"));
    EXPECT_THAT(backUp(), ElementsAre(HasText("backupAllSess.mdb"), "Error creating backup tables."));
    EXPECT_TRUE(folderContent() == before);

    QDir().mkdir(home.file("backup/DATA0007.mdb"));
    EXPECT_THAT(backUp(), ElementsAre(HasText("DATA0007.mdb"), "Error creating backup directory."));
}

TEST_F(Backup, AKilledRunLeavesTheOldSetAndTheNextTidiesUp)
{
    backUp();
    const Rows old = usersWork(db, "My Session");
    db.execute("UPDATE DATA0001 SET S1 = 5");
    ASSERT_TRUE(killAtStep(500, db.path(), [&](Database& own, Progress& progress) {
        backUpSessions(own, state.folder(), progress);
    }));

    restoreSessions(fresh.db, state.folder(), unwatched);
    EXPECT_EQ(usersWork(fresh.db, "My Session"), old);
    backUp();
    EXPECT_THAT(folderEntries(), ElementsAre("DATA0001.mdb", "DATA0002.mdb", "backupAllSess.mdb"));
}

TEST_F(Backup, ASetThatHasOnlyPartlyMovedUpIsWhole)
{
    backUp();
    QDir(home.path()).rename("backup", "old");
    db.execute("UPDATE DATA0001 SET S1 = 5");
    db.execute("UPDATE DATA0002 SET S1 = 6");
    backUp();
    QDir folder(home.file("backup"));
    folder.mkdir("velumo-newest");
    folder.rename("DATA0002.mdb", "velumo-newest/DATA0002.mdb");
    folder.rename("../old/DATA0002.mdb", "DATA0002.mdb");

    const auto expectNewSet = [&] {
        TestDesktop target;
        restoreSessions(target.db, state.folder(), unwatched);
        for (const char* session : {"My Session", "O'Brien"})
            EXPECT_EQ(usersWork(target.db, session), usersWork(db, session)) << session;
    };
    expectNewSet();
    // Nor does a failing next run lose it.
    QFile::remove(home.file("backup.mdb"));
    EXPECT_THAT(backUp(), testing::SizeIs(2));
    expectNewSet();
}

using Restore = Backup;

TEST_F(Restore, NeedsABackupAndAYes)
{
    click(open("frmBackup"), "Command2");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Could not find backup information."));

    backUp();
    const auto before = allTablesOf(db);
    click(open("frmBackup"), "Command2");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(warning));
    EXPECT_TRUE(allTablesOf(db) == before);
}

TEST_F(Restore, KeepsNamesUniqueAndCountsWhatItLeavesOut)
{
    // With its number the name is a UTF-16 unit too long, and a cut by units would leave half of the emoji.
    const QString longest = QString(47, 'x') + "😀";
    createSession(db, {"O'Brien 2"});
    createSession(db, {longest});
    setCells("99213", {{"Tag", " "}});
    setCells("10004", {{"Tag", "x"}});
    db.execute("INSERT INTO DATA0001 (CODEMOD, S1) VALUES ('DRG001', 9), ('E0100NU', 9)");
    db.execute("INSERT INTO DATA0002 (CODEMOD, S1) VALUES ('DRG001', 9)");
    backUp();
    copySetToFresh();
    createSession(fresh.db, {"O'Brien"});
    createSession(fresh.db, {longest});

    EXPECT_THAT(restoreIn(fresh), ElementsAre(HasText("restart the application.\n\n2 codes of the backup")));
    EXPECT_THAT(sessionNames(fresh.db), ElementsAre("O'Brien", longest, "My Session", "O'Brien 3",
                                                    "O'Brien 2", QString(47, 'x') + " 2"));
    EXPECT_EQ(fresh.db.rows("SELECT Tag FROM DATA00011 WHERE CODEMOD IN ('10004', '99213') ORDER BY CODEMOD"),
              (Rows{{"+"}, {Value()}}));
}

TEST_F(Restore, KeepsTheFirstSessionWhenNothingReplacesIt)
{
    db.execute("DELETE FROM SESSIONS WHERE SESTAB = 'DATA0001'");
    backUp();
    restoreSessions(fresh.db, state.folder(), unwatched);
    EXPECT_EQ(fresh.db.texts("SELECT SESTAB FROM SESSIONS ORDER BY rowid"),
              (QStringList{"DATA0000", "DATA0001", "DATA00021"}));
}

TEST_F(Restore, AFailureHalfWayChangesNothing)
{
    backUp();
    const auto before = allTablesOf(db);
    const QString second = home.file("backup/DATA0002.mdb");
    const QByteArray sound = contentOf(second);
    const auto expectFailure = [&](const char* reason, const char* step = "Error restoring backup tables.") {
        EXPECT_THAT(restoreIn(*this), ElementsAre(HasText(reason), step));
        EXPECT_TRUE(allTablesOf(db) == before) << reason;
    };

    ASSERT_TRUE(killAtStep(500, db.path(), [&](Database& own, Progress& progress) {
        restoreSessions(own, state.folder(), progress);
    }));
    EXPECT_TRUE(allTablesOf(db) == before);
    {
        const FileSizeLimit fullDisk(QFileInfo(db.path()).size() + 150'000);
        expectFailure(qPrintable(db.path() + ": The database could not be read or written (" +
                                 qt_error_string(EFBIG) + ")."));
    }

    home.write("backup/DATA0002.mdb", sound.first(sound.size() / 2));
    expectFailure("DATA0002.mdb");
    writeAccessFile(second, {{"Data0000Bkp",
                              {{"Codemod", "Tag", "S1", "S2", "S3", "S4", "S5", "Freq1", "Freq2", "Freq3",
                                "Freq4", "Freq5", "USRDF", "Notes"},
                               {"99213", {}, "much", 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}}}}});
    expectFailure("S1 must be a number");

    for (const char* table : {"../rbrvs", "DATA0001\"; DROP TABLE SESSIONS; --"}) {
        writeAccessFile(home.file("backup/backupAllSess.mdb"),
                        {{"allsessions", {{"Session", "SESTAB"}, {"First", "DATA0001"}, {"Evil", table}}}});
        expectFailure("is not the name of a session table");
    }
    QFile::remove(home.file("backup/backupAllSess.mdb"));
    expectFailure("backupAllSess.mdb", "Could not find backup information.");
}

} // namespace
} // namespace velumo
