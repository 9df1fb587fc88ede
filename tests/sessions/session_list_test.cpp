#include "sessions_fixture.h"

#include <QSignalSpy>

namespace velumo {
namespace {

using testing::ElementsAre;
using SessionList = SessionsFixture;

TEST_F(SessionList, ACopyHasTheSourcesTagsSchedulesAndSettings)
{
    createSession(db, {"MY SESSION"});
    setCells("10004", {{"Tag", "+"}, {"S1", 12.5}, {"Freq2", 7}, {"USRDF", "x"}});
    state.setSessionSettings({{"CURCONVF", 40}, {"S1NAME", "Cash"}, {"SelectZip", "36003"}});
    const QSignalSpy listChanged(&state, &AppState::sessionListChanged);

    Window& window = open("frmNewSession");
    click(window, "Option1(0)");
    choose(window, "Combo1", "My Session");
    click(window, "cmd(1)");
    type(window, "Text1", "Default");
    click(window, "cmd(1)");
    type(window, "Text1", "O'Brien");
    click(window, "cmd(1)");

    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre(HasText("matches an existing name"), HasText("been created")));
    EXPECT_FALSE(windows.find("frmNewSession"));
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_THAT(sessionNames(db), ElementsAre("My Session", "MY SESSION", "O'Brien"));
    EXPECT_EQ(firstRow("SELECT CURSES, SESCOUNT FROM PARMS_CL"), (Row{"My Session", 4}));
    EXPECT_EQ(
        firstRow("SELECT SESTAB, CURCONVF, S1NAME, SelectZip FROM SESSIONS" + where(isSession("O'Brien"))),
        (Row{"DATA0003", 40, "Cash", {}}));
    EXPECT_TRUE(db.rows("SELECT * FROM DATA0003") == db.rows("SELECT * FROM DATA0001"));
    EXPECT_TRUE(db.rows("SELECT * FROM DATA0002") == db.rows("SELECT * FROM DATA0000"));
}

TEST_F(SessionList, NamesAreCheckedExactly)
{
    const std::vector<std::pair<QString, const char*>> refused{{"", "blank"},
                                                               {" ", "blank"},
                                                               {"\tA", "blank"},
                                                               {"A \"B\"", "quotation"},
                                                               {"Default", "existing"},
                                                               {"My Session", "existing"},
                                                               {"< - Make New Session - >", "existing"},
                                                               {QString(51, 'x'), "1 to 50"}};
    for (const auto& [name, reason] : refused)
        EXPECT_THAT(checkSessionName(db, name).value_or(""), HasText(reason)) << name.toStdString();
    for (const QString& name : QStringList{"  ", "default", "My Session ", QString(50, 'x')})
        EXPECT_EQ(checkSessionName(db, name), std::nullopt) << name.toStdString();
}

TEST_F(SessionList, ATypedNameKeepsOutACharacterThatDoesNotFitWhole)
{
    Window& window = open("frmNewSession");
    click(window, "cmd(1)");
    type(window, "Text1", QString(48, 'x') + "😀");
    EXPECT_EQ(textOf(window, "Text1"), QString(48, 'x') + "😀");
    type(window, "Text1", QString(49, 'x') + "😀");
    click(window, "cmd(1)");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("been created")));
    EXPECT_THAT(sessionNames(db), ElementsAre("My Session", QString(49, 'x')));
}

TEST_F(SessionList, CreationPassesOverATakenTableAndLeavesNothingWhenItFails)
{
    BuildSessionTable(db, "DATA0002", masterTable);
    createSession(db, {"Second"});
    EXPECT_EQ(readSession(db, "Second").strSessionTable, "DATA0003");

    refuseWrites("UPDATE ON PARMS_CL");
    EXPECT_THAT(errorOf([&] { createSession(db, {"Third"}); }), HasText("Refused"));
    EXPECT_FALSE(db.hasTable("DATA0004"));
    EXPECT_THAT(sessionNames(db), ElementsAre("My Session", "Second"));
}

TEST_F(SessionList, DeletingNeedsAnIdleSessionAndALastConfirmation)
{
    click(open("frmDropSession"), "Command1(1)");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("at least one available session")));

    createSession(db, {"Old"});
    createSession(db, {"OLD"});
    Window& window = open("frmDropSession");
    EXPECT_THAT(entriesOf(window, "Combo1"), ElementsAre("Old", "OLD"));
    click(window, "Command1(1)");
    click(window, "Command1(2)");
    choose(window, "Combo1", "OLD");
    state.switchSession("OLD");
    click(window, "Command1(2)");
    state.switchSession("My Session");
    click(window, "Command1(2)");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Select a session to delete", HasText("currently active"),
                                                 HasText("last chance")));
    EXPECT_TRUE(db.hasTable("DATA0003"));

    const QSignalSpy listChanged(&state, &AppState::sessionListChanged);
    Window& again = open("frmDropSession");
    click(again, "Command1(1)");
    choose(again, "Combo1", "OLD");
    prompts.answers = {true};
    click(again, "Command1(2)");
    EXPECT_THAT(sessionNames(db), ElementsAre("My Session", "Old"));
    EXPECT_FALSE(db.hasTable("DATA0003"));
    EXPECT_EQ(listChanged.count(), 1);
}

TEST_F(SessionList, DroppingNeverTakesATableThatIsNotTheSessionsOwn)
{
    EXPECT_NE(errorOf([&] { dropSession(db, defaultSession); }), "");
    for (const char* table : {"data0000", "DATA0001", "LOCATION"}) {
        addSessionRow(db, "Stray", table, defaultSession);
        dropSession(db, "Stray");
        EXPECT_TRUE(db.hasTable(table)) << table;
    }
}

TEST_F(SessionList, RenamingRefusesWhatCreationRefuses)
{
    createSession(db, {"Old"});
    const QSignalSpy listChanged(&state, &AppState::sessionListChanged);
    Window& window = open("frmDropSession");
    chooseTab(window, "SSTab1", "Rename Session");
    click(window, "Command1(4)");
    choose(window, "Combo2", "Old");
    for (const char* name : {"  ", "Default", "My Session", "\"New\"", " O'Neil"}) {
        type(window, "Text1", name);
        click(window, "Command1(4)");
    }
    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre("Select a session to rename", "Enter a new name for the session",
                            HasText("existing"), HasText("existing"), HasText("quotation")));
    EXPECT_EQ(readSession(db, " O'Neil").strSessionTable, "DATA0002");
    EXPECT_EQ(listChanged.count(), 1);
}

} // namespace
} // namespace velumo
