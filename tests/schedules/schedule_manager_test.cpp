/*
 * Runs the window that copies, clears, calculates and swaps the user's fee schedules S1 to S5 and
 * frequencies Freq1 to Freq5. A Choices value says what to do; openWith() turns it into clicks on
 * the right tab, and run() presses the button and returns the messages. Results are then read from
 * the session's rows. The fixture gives code 99213 units that add up to 2.75 and sets a conversion
 * factor of 32, which the worked fees build on.
 */
#include "schedule_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace velumo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The names of the controls that do the same job on the two tabs, so that openWith() can serve
// both.
struct Tab {
    int number;
    const char* source;
    const char* destination;
    const char* percentage;
    const char* tagged;
};
constexpr Tab feeTab{0, "Combo1", "Combo2", "Text1", "chk"};
constexpr Tab frequencyTab{1, "Combo3", "Combo4", "Text2", "Check1"};

// The values are the indexes of the "opt" controls. openWith() also relies on their order:
// everything up to swapFees lies on the fee tab.
enum Option {
    copyFees = 0,
    clearFees = 1,
    calculateFees = 2,
    swapFees = 3,
    calculateFrequencies = 6,
    clearFrequencies = 8,
    swapFrequencies = 10,
    copyFrequencies = 11
};
// Position of S1 in the source list for copying and calculating, after the 18 fees and units. For
// swapping, the list holds only the schedules and S1 is at 0.
constexpr int firstSchedule = 18;
// Position of the entry for all schedules or all frequencies, which follows the five single ones
// at 0 to 4.
constexpr int all = 5;

struct Choices {
    Option option;
    int source;
    int destination;
    QString percentage;
    bool tagged = false;
};

class ScheduleManager : public ScheduleFixture {
protected:
    // 1.30 + 1.35 + 0.10 is 2.75 units, and 2.75 times 32 makes the nonfacility fee 88.
    ScheduleManager()
    {
        setCells("99213", {{"WORKZ", 1.30}, {"NF98WORK", 1.35}, {"MRVU", 0.10}});
        setSession({{"CURCONVF", 32}});
    }

    void setSession(const Assignments& settings)
    {
        state.setSessionSettings(settings);
        state.RefreshGrid();
    }

    Window& openWith(const Choices& choices)
    {
        const Tab& tab = choices.option <= swapFees ? feeTab : frequencyTab;
        Window& window = open("frmSchedules");
        control<QTabWidget>(window, "SSTab1").setCurrentIndex(tab.number);
        // Has to come after the tab and before the lists: changing the tab goes back to Copy, and
        // choosing an option can refill the source list.
        click(window, element("opt", choices.option));
        pick(window, tab.source, choices.source);
        pick(window, tab.destination, choices.destination);
        // An empty text means that the box is not touched at all.
        if (!choices.percentage.isEmpty())
            type(window, tab.percentage, choices.percentage);
        if (choices.tagged)
            click(window, tab.tagged);
        return window;
    }

    QStringList runWith(const Choices& choices) { return run(openWith(choices)); }

    /// Alabama's caps, of which only that of 70551 is tagged.
    void showOppsView()
    {
        setSession({{"GEOLOC", "ALABAMA - ALABAMA"}});
        state.setParameters({{"CARRIER", "10112"}, {"Loc", "00"}});
        db.execute("UPDATE DATAOPPSVIEW SET Tag = '+', NFTTOTAL = 200, FTTOTAL = 150 "
                   "WHERE carrier = '10112' AND CODEMOD = '70551'");
        // Tags the caps of all other carriers, so a run that ignored the locality would reach
        // codes it must leave alone.
        db.execute("UPDATE DATAOPPSVIEW SET Tag = '+' WHERE carrier <> '10112'");
        state.setView(View::OPPS);
    }
};

TEST_F(ScheduleManager, CopiesEverySource)
{
    setSession({{"CURWORKGPCI", 1.5}, {"CURPRACGPCI", 1.081}, {"CURMALPGPCI", 0.5}, {"CURCONVA", 0.25}});
    setCells("99213", {{"F98WORK", 0.5},
                       {"NFTPERVU", 1.45},
                       {"FTPERVU", 0.6},
                       {"NFTTOTAL", 2.85},
                       {"FTTOTAL", 2},
                       {"S1", 1.00005},
                       {"S2", 2},
                       {"S3", 3},
                       {"S4", Value()}});
    // The entries follow the source list. The factor is 32 plus 25%, so 40. Units of 1.3 x 1.5,
    // 1.35 x 1.081 and 0.1 x 0.5 make 3.45935, times 40 is 138.37; 95% of that is 131.45, and 115%
    // of that is 151.17. S1 shows the rounding to four places, S4 that an empty source empties the
    // destination. S5 is not tried as a source, being the destination.
    const Row expected{138.37, 131.45, 151.17, 101.62, 96.54,  111.02, 2.85, 2,      3.5675, 2.6486, 1.3,
                       1.45,   0.6,    0.1,    1.95,   1.5675, 0.6486, 0.05, 1.0001, 2,      3,      {}};
    for (int source = 0; source < std::ssize(expected); ++source) {
        EXPECT_THAT(runWith({copyFees, source, 4}), ElementsAre("User defined schedules have been copied"));
        EXPECT_EQ(cell("99213", "S5"), expected[source]) << source;
    }
}

TEST_F(ScheduleManager, CalculatesByPercentageOrOwnFactorAndTheGridShowsIt)
{
    RecordView& grid = state.currentRecords();
    // The grid stays on this record through all the runs, so the later reads also show that it
    // picks up the new values without a new search.
    grid.findFirst(holdsCode("CODEMOD", "99213"));
    EXPECT_EQ(grid.value("S1"), 0);
    EXPECT_THAT(cells("99213", "NPART NNPART NLC"), ElementsAre(88, 83.6, 96.14));

    Window& window = openWith({calculateFees, 0, 0, "-10"});
    EXPECT_THAT(run(window), ElementsAre(schedulesChanged));
    // 88 less 10%.
    EXPECT_EQ(grid.value("S1"), 79.2);

    // Typing an own factor empties the percentage box. The fee is then 2.75 units times 40, which
    // is 110.
    type(window, "Text3", "40");
    EXPECT_THAT(run(window), ElementsAre(schedulesChanged));
    EXPECT_EQ(grid.value("S1"), 110);

    // Calculating may use the same schedule as source and destination. 110 plus 0.12345% is
    // 110.135795, kept to four places.
    runWith({calculateFees, firstSchedule, 0, "0.12345"});
    EXPECT_EQ(grid.value("S1"), 110.1358);
}

TEST_F(ScheduleManager, ATaggedRunLeavesTheOtherCodesAlone)
{
    const QString columns = "S1 S2 S5 Freq1 Freq2 Freq5";
    const Assignments start{{"S1", 1.23456},   {"S2", 2},     {"S5", 5},
                            {"Freq1", 10.005}, {"Freq2", 20}, {"Freq5", 50}};
    const Row before{1.23456, 2, 5, 10.005, 20, 50};
    // Copied fees are rounded to four places and copied frequencies to two, so 10.005 becomes
    // 10.01. Swapping keeps the values as they are.
    const std::tuple<Choices, Row, const char*> cases[]{
        {{copyFees, firstSchedule, 1}, {1.23456, 1.2346, 5, 10.005, 20, 50}, "schedules have been copied"},
        {{clearFees, -1, 1}, {1.23456, 0, 5, 10.005, 20, 50}, "schedule has been cleared"},
        {{clearFees, -1, all}, {0, 0, 0, 10.005, 20, 50}, "schedule has been cleared"},
        {{swapFees, 0, 4}, {5, 2, 1.23456, 10.005, 20, 50}, "schedules have been switched"},
        {{copyFrequencies, 0, 1}, {1.23456, 2, 5, 10.005, 10.01, 50}, "frequencies have been copied"},
        {{calculateFrequencies, 1, 1, "50"},
         {1.23456, 2, 5, 10.005, 30, 50},
         "frequencies have been changed"},
        {{clearFrequencies, -1, all}, {1.23456, 2, 5, 0, 0, 0}, "frequencies have been cleared"},
        {{swapFrequencies, 0, 4}, {1.23456, 2, 5, 50, 20, 10.005}, "frequencies have been switched"}};
    setCells("99213", {{"Tag", "+"}});
    for (auto [choices, after, notice] : cases) {
        for (const bool tagged : {true, false}) {
            SCOPED_TRACE(testing::Message() << notice << ", tagged " << tagged);
            // Puts both codes back to the start values before each run, as the run before has
            // changed them.
            db.update("DATA0001", start);
            choices.tagged = tagged;
            EXPECT_THAT(runWith(choices), ElementsAre(QString("User defined ") + notice));
            EXPECT_EQ(cells("99213", columns), after);
            // 99213 is tagged and changes both times; 10004 changes only when the run is not
            // limited to tagged codes.
            EXPECT_EQ(cells("10004", columns), tagged ? before : after);
        }
    }
}

TEST_F(ScheduleManager, RefusesIncompleteChoicesAndWritesNothing)
{
    const QString same =
        "The source and destination fields can not be the same.  Please correct and try again.";
    const QString notAllSchedules =
        "The destinatation field can only be 'All Schedules (S1-S5)' if the option is to 'Clear (Zero Out)' ";
    // Some entries break two rules at once and so fix the order of the checks. Copying reports a
    // wrong "all" before a blank source, while calculating reports the percentage first, then
    // blank fields, then "all".
    const std::pair<Choices, QString> cases[]{
        {{copyFees, -1, all}, notAllSchedules},
        {{copyFees, -1, 0}, "The fees and/or schedule selections cannot be blank..  "},
        {{copyFees, firstSchedule + 2, 2}, same},
        {{clearFees, -1, -1}, "The schedule selection cannot be blank."},
        {{calculateFees, -1, -1, "1-2"}, percentageIsBlank},
        {{calculateFees, -1, all, "5"}, needsBothFields},
        {{calculateFees, 0, all, "5"}, notAllSchedules},
        {{swapFees, 0, -1}, "The fees and/or schedule selections cannot be blank.  "},
        {{swapFees, 1, 1}, same},
        {{copyFrequencies, 0, -1}, "The frequuencies and/or schedule selections cannot be blank.."},
        {{calculateFrequencies, 0, 1, "abc"}, percentageIsBlank},
        {{calculateFrequencies, 0, 1, "1e308"}, "too large"},
        {{swapFrequencies, 0, all},
         "can only be 'All Frequencies(F1-F5)' if the option is to Clear (Zero Out) "}};
    // Copying S3 onto itself would round 3.00001 to four places, so even that refused run would
    // show in the table if it were carried out.
    db.execute("UPDATE DATA0001 SET S1 = 1, S2 = 2, S3 = 3.00001, Freq1 = 7");
    const Rows before = firstSessionTable();
    for (const auto& [choices, refusal] : cases)
        EXPECT_THAT(runWith(choices), ElementsAre(HasText(refusal))) << refusal.toStdString();

    Window& window = openWith({calculateFees, 0, 0});
    // setText() bypasses the check made on typed keys, so the letter is still there when Run is
    // pressed.
    control<QLineEdit>(window, "Text3").setText("4o");
    EXPECT_THAT(run(window), ElementsAre("Entry is not numeric"));
    setSession({{"CURCONVF", 0}});
    type(window, "Text3", "40");
    EXPECT_THAT(run(window), ElementsAre(HasText("conversion factor is 0")));
    EXPECT_EQ(firstSessionTable(), before);
}

TEST_F(ScheduleManager, TheOppsViewReadsTheLocalitysCapsAndTags)
{
    db.execute("UPDATE DATA0001 SET S1 = 1, S2 = 2, S3 = 3");
    // Tags a code in the session's table only. In this view the tags of the caps count, so the
    // tagged runs must pass it by.
    setCells("70553", {{"Tag", "+"}});
    showOppsView();

    runWith({calculateFees, 1, 1, "10", true});
    runWith({clearFees, -1, 2, {}, true});
    // The facility cap of 150 plus 10% is 165. The tagged runs leave the session's own tag on
    // 70551 empty.
    EXPECT_THAT(cells("70551", "Tag S2 S3"), ElementsAre(Value(), 165, 0));
    EXPECT_THAT(cells("70553", "Tag S2 S3"), ElementsAre("+", 2, 3));

    runWith({copyFees, 0, 0});
    // An untagged run does carry the tags of the caps over: 70551 gains one and 70553 loses its
    // own. 99213 has no cap and keeps its 1.
    EXPECT_THAT(cells("70551", "Tag S1"), ElementsAre("+", 200));
    EXPECT_THAT(cells("70553", "Tag S1"), ElementsAre(Value(), 180.02));
    EXPECT_EQ(cell("99213", "S1"), 1);

    runWith({clearFees, -1, 0});
    // Clearing needs no source, so without the tagged limit it also reaches codes that have no
    // cap.
    EXPECT_EQ(cell("99213", "S1"), 0);
}

TEST_F(ScheduleManager, ReloadsWhenTheViewOrSessionChanges)
{
    Window& window = openWith({swapFrequencies, 0, 1});
    auto& tabs = control<QTabWidget>(window, "SSTab1");
    showOppsView();
    // The view has no frequencies to offer, so the window leaves that tab by itself, and swapping
    // is not available either.
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_FALSE(tabs.isTabEnabled(1));
    EXPECT_FALSE(control(window, "opt(3)").isEnabled());
    EXPECT_THAT(entriesOf(window, "Combo1"),
                ElementsAre("Non Facility Participating Fee", "Facility Participating Fee"));

    pick(window, "Combo1", 1);
    state.setView(View::RBRVS);
    EXPECT_TRUE(tabs.isTabEnabled(1));
    // The position chosen in the other view would now mean a different source, so the choice is
    // dropped.
    EXPECT_EQ(textOf(window, "Combo1"), "");
    EXPECT_EQ(entriesOf(window, "Combo1").value(14), "Work RVU Adjusted (ALABAMA - ALABAMA)");

    const Rows before = firstSessionTable();
    // The apostrophe checks that the session's name survives being used in database conditions.
    switchToNewSession("O'Brien");
    EXPECT_EQ(textOf(window, "Label2"), "O'Brien");
    choose(window, "Combo1", "Work RVU (National)");
    choose(window, "Combo2", "Payer A");
    run(window);
    EXPECT_EQ(cell("10004", "S1"), 0.75);
    EXPECT_EQ(firstSessionTable(), before);
}

TEST_F(ScheduleManager, EachActionShowsItsControlsAndEachTabOpensOnCopy)
{
    Window& window = openWith({clearFees, -1, 0});
    EXPECT_FALSE(control(window, "Combo1").isVisible());
    EXPECT_TRUE(control(window, "lbl(4)").isVisible());
    EXPECT_EQ(textOf(window, "lbl(1)"), "Schedule To Clear:");
    click(window, "opt(3)");
    // Only the five schedules can be swapped, so the fees and units disappear from the list.
    EXPECT_EQ(entriesOf(window, "Combo1").size(), 5);

    auto& tabs = control<QTabWidget>(window, "SSTab1");
    tabs.setCurrentIndex(1);
    click(window, "opt(6)");
    // This option only shows a message; the selection then falls back to copying, which hides the
    // percentage box.
    click(window, "opt(9)");
    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre(HasText("user defined Frequencies are available under file")));
    EXPECT_TRUE(control<QRadioButton>(window, "opt(11)").isChecked());
    EXPECT_FALSE(control(window, "Text2").isVisible());

    tabs.setCurrentIndex(0);
    EXPECT_TRUE(control<QRadioButton>(window, "opt(0)").isChecked());
    // The 18 fees and units plus the five schedules.
    EXPECT_EQ(entriesOf(window, "Combo1").size(), 23);
    click(window, "btn(1)");
    EXPECT_EQ(windows.find("frmSchedules"), nullptr);
}

TEST_F(ScheduleManager, ALongLocalityNameDoesNotWidenTheWindow)
{
    // Measured with the short default name first, as the reference for the long one.
    const int width = open("frmSchedules").sizeHint().width();
    setSession(
        {{"GEOLOC", "CALIFORNIA - SAN FRANCISCO-OAKLAND-BERKELEY (SAN FRANCISCO/SAN MATEO/ALAMEDA/CONTRA "
                    "COSTA CNTY)"}});
    Window& window = open("frmSchedules");
    EXPECT_EQ(window.sizeHint().width(), width);
    pick(window, "Combo1", 8);
    // The list is too narrow for the whole name, so the tooltip has to show it.
    EXPECT_THAT(control(window, "Combo1").toolTip(), HasText("CONTRA COSTA CNTY)"));
}

TEST_F(ScheduleManager, ATypedFrequencyCountsOnlyWhenItIsAnEntry)
{
    // Without a name of its own the frequency is listed as "Freq2", the text typed below.
    setSession({{"F2NAME", Value()}});
    db.execute("UPDATE DATA0001 SET Freq1 = 1, Freq2 = 2");
    Window& window = openWith({clearFrequencies, -1, 0});
    type(window, "Combo4", "nothing");
    // An entry was picked when the window was set up, but the typed text replaces that choice, and
    // text that matches no entry counts as blank.
    EXPECT_THAT(run(window), ElementsAre(HasText("cannot be blank")));
    type(window, "Combo4", "Freq2");
    run(window);
    EXPECT_THAT(cells("99213", "Freq1 Freq2"), ElementsAre(1, 0));
}

TEST_F(ScheduleManager, TheFactorBoxesCheckTheirTextAndEmptyEachOther)
{
    Window& window = openWith({calculateFees, 0, 0, "12a"});
    auto& percentage = control<QLineEdit>(window, "Text1");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(percentageKeyRefused));
    QTest::keyClick(&percentage, Qt::Key_Return);
    // The refused letter is gone. Return only moves on to the Run button and does not press it,
    // hence no further message.
    EXPECT_EQ(percentage.text(), "12");
    EXPECT_TRUE(control(window, "btn(0)").hasFocus());
    EXPECT_THAT(prompts.takeTexts(), IsEmpty());

    const std::pair<QString, QStringList> cases[]{
        {"", {"Entry is not numeric"}},
        {"34.12345", {"Cannot exceed 4 numbers behind the decimal"}},
        {"34.1234", {}},
        {"12345", {}}};
    for (const auto& [text, messages] : cases) {
        type(window, "Text3", text);
        EXPECT_EQ(percentage.text(), "");
        // Going on to the other box is what has the factor checked and emptied, so the messages
        // are collected only after this.
        type(window, "Text1", "5");
        EXPECT_EQ(prompts.takeTexts(), messages);
        EXPECT_EQ(textOf(window, "Text3"), "");
    }
}

} // namespace
} // namespace velumo
