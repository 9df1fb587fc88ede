#include "app/listings.h"
#include "main_window_fixture.h"

#include <QScrollBar>
#include <QSignalSpy>

namespace velumo {
namespace {

using testing::ElementsAre;

constexpr int s1 = main_field::firstSchedule;

class Editing : public MainWindow {
protected:
    Editing() { enter("99213"); }
};

TEST_F(Editing, AScheduleCellTakesOnlyANumber)
{
    choose(window, "velumolist", "Custom Schedule 1");
    clickColumn(s1);
    keys("12a.5");
    press(Qt::Key_Return);
    EXPECT_EQ(cell("99213", "S1"), 12.5);
    EXPECT_EQ(text("Text1(1)"), "$12.50");

    keys("1.2.3");
    press(Qt::Key_Return);
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("That isn't a number!"));
    EXPECT_EQ(shownIn(s1), "12.50");
    press(Qt::Key_Delete);
    EXPECT_EQ(cell("99213", "S1"), 0);
}

TEST_F(Editing, AnEditOrAResizeQueriesNothingAndASwitchQueriesOnce)
{
    const QSignalSpy queried(&state.records(CodeSetId::RBRVS), &RecordView::reopened);
    clickColumn(s1);
    keys("75");
    press(Qt::Key_Return);
    window.resize(window.size() + QSize(120, 90));
    settle();
    choose(window, "velumolist", "Custom Schedule 1");
    EXPECT_EQ(text("Text1(1)"), "$75.00");
    EXPECT_EQ(queried.size(), 0);

    choose(window, "velumolist", "Non Facility Participating Fee");
    state.setSessionSettings({{"CURCONVF", 40}});
    state.RefreshGrid();
    EXPECT_EQ(queried.size(), 1);
    addAlabama();
    choose(window, "Combo1", "Alabama");
    EXPECT_EQ(queried.size(), 2);
    show(View::LabFees);
    show(View::RBRVS);
    EXPECT_EQ(queried.size(), 4);
}

TEST_F(Editing, KeysWriteZeroOnlyIntoTheUsersColumns)
{
    setCells("99213", {{"S1", {}}, {"NFTTOTAL", {}}});
    for (const int column : {16, s1}) {
        clickColumn(column);
        if (column != s1)
            press(Qt::Key_Delete);
        press(Qt::Key_Down);
        press(Qt::Key_Up);
    }
    EXPECT_EQ(cell("99213", "NFTTOTAL"), Value());
    EXPECT_EQ(cell("99213", "S1"), 0);
}

TEST_F(Editing, TypedDataSurvivesWhateverComesNext)
{
    const std::vector<std::function<void()>> interruptions{
        [this] { click(window, "Toolbar1(6)"); }, [this] { menu("mnufile(10)").trigger(); },
        [this] { control<QScrollBar>(window, "dbgscroll").setValue(0); },
        [this] { state.setView(View::DRG); }, [this] { window.close(); }};
    int amount = 100;
    for (const auto& interrupt : interruptions) {
        for (const QString field : {"S1", "NOTES"}) {
            activate(window);
            state.setView(View::RBRVS);
            enter("99213");
            const QString typed = QString::number(++amount);
            if (field == "S1") {
                clickColumn(s1);
                keys(typed);
            } else {
                type(window, "txt(1)", typed);
            }
            interrupt();
            EXPECT_EQ(cell("99213", field).text(), typed);
        }
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM DATA0001 WHERE S1 > 0 OR Notes IS NOT NULL"), 1);
}

TEST_F(Editing, TheMouseTagsACodeAndTheToolbarShowsTheTaggedOnes)
{
    click(window, "Toolbar1(3)");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("There are no tagged codes."));
    clickColumn(0);
    enter("71046");
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {},
                       grid().visualRect(grid().currentIndex().siblingAtColumn(5)).center());
    click(window, "Toolbar1(3)");
    EXPECT_EQ(text("Toolbar1(3)"), "View All");
    EXPECT_EQ(control<QScrollBar>(window, "dbgscroll").maximum(), 1);
    clickColumn(0);
    EXPECT_EQ(cell("71046", "Tag"), Value());

    menu("mnuSettings(4)").trigger();
    EXPECT_EQ(cell("99213", "Tag"), "+");
    prompts.answers = {true};
    menu("mnuSettings(4)").trigger();
    EXPECT_EQ(prompts.takeTexts().last(), "All tags have been cleared.");
    EXPECT_EQ(cell("99213", "Tag"), Value());
    EXPECT_EQ(text("Toolbar1(3)"), "View Tagged");
    EXPECT_EQ(key(), "71046");
}

TEST_F(Editing, ARefusedTagIsTold)
{
    db.execute("PRAGMA query_only = ON");
    clickColumn(0);
    EXPECT_THAT(prompts.takeTexts(), testing::SizeIs(1));
    EXPECT_EQ(shownIn(0), "");
}

} // namespace
} // namespace velumo
