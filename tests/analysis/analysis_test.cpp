#include "analysis/windows.h"
#include "support/gui.h"
#include "support/printed_pages.h"
#include "support/test_desktop.h"

#include <QTableView>

namespace velumo {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

class AnalysisWindow : public TestDesktop, public testing::Test {
protected:
    AnalysisWindow() { defineAnalysisWindows(windows); }

    /// Each row without its description.
    static QStringList rowsOf(const QWidget& window)
    {
        const auto& grid = control<QTableView>(window, "grid");
        QStringList rows;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            QStringList cells;
            for (const int column : {0, 1, 3, 4, 5, 6})
                cells += cellText(grid, row, column);
            rows += cells.join('|');
        }
        return rows;
    }

    static QStringList totalsOf(const QWidget& window)
    {
        return {textOf(window, "codeCount"), textOf(window, "totalFrequency"), textOf(window, "gross")};
    }
};

TEST_F(AnalysisWindow, TotalsEqualAHandCalculationOnScreenAndOnPaper)
{
    // At 32.50 a unit: 2.75 units are 89.38 and 0.36 units are 11.70. The third code has no fee.
    setCells("99213", {{"Freq2", 100}});
    setCells("7104526", {{"Freq2", 2.5}, {"WORKZ", 0.25}});
    setCells("10004", {{"Freq2", 3}, {"Calcflag", {}}});
    setCells("10021", {{"Freq1", 7}, {"Freq2", {}}});

    const Window& window = open("frmAnal");
    choose(window, "frequency", "Custom Frequency 2");
    EXPECT_EQ(rowsOf(window), QStringList({"10004|||3||", "71045|26|11.70|2.5|29.25|0.33%",
                                           "99213||89.38|100|8,938.00|99.67%"}));
    EXPECT_EQ(totalsOf(window), QStringList({"3", "105.5", "$8,967.25"}));

    EXPECT_THAT(printedFrom(window).at(0),
                IsSupersetOf({"Fee: Non Facility Participating Fee | Frequency: Custom Frequency 2",
                              "71045 26 Chest film, one picture 11.70 2.5 29.25 0.33%",
                              "Total 3 codes 105.5 8,967.25 100.00%"}));
}

TEST_F(AnalysisWindow, NeitherNoFrequenciesNorNoRevenueDividesByZero)
{
    const Window& window = open("frmAnal");
    EXPECT_EQ(rowsOf(window), QStringList());
    EXPECT_EQ(totalsOf(window), QStringList({"0", "0", "$0.00"}));
    EXPECT_FALSE(control(window, "print").isEnabled());

    setCells("99213", {{"Freq1", 4}});
    choose(window, "fee", "Custom Schedule 3");
    EXPECT_EQ(rowsOf(window), QStringList("99213||0.00|4|0.00|"));
    EXPECT_THAT(printedFrom(window).at(0), Contains("Total 1 code 4 0.00"));
    EXPECT_EQ(prompts.takeTexts(), QStringList());
}

TEST_F(AnalysisWindow, FollowsEditsAndNamesAndSumsTheRevenuesAsShown)
{
    const Window& window = open("frmAnal");
    choose(window, "fee", "Custom Schedule 1");
    for (const char* code : {"10004", "99213"})
        setCells(code, {{"S1", 10.004}, {"Freq1", 1}});
    EXPECT_EQ(rowsOf(window).value(0), "10004||10.004|1|10.00|50.00%");
    EXPECT_EQ(textOf(window, "gross"), "$20.00");

    // Half a cent goes up, as on paper, though Round would take 5.025 to 5.02.
    setCells("10021", {{"S1", 10.05}, {"Freq1", 0.5}});
    EXPECT_EQ(rowsOf(window).value(1), "10021||10.05|0.5|5.03|20.10%");
    EXPECT_EQ(textOf(window, "gross"), "$25.03");

    state.setSessionSettings({{"S1NAME", "Private"}});
    state.RefreshGrid();
    EXPECT_EQ(textOf(window, "fee"), "Private");
}

} // namespace
} // namespace velumo
