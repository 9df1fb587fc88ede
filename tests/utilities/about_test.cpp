#include "support/gui.h"
#include "support/test_desktop.h"
#include "ui/data_grid.h"
#include "utilities/windows.h"

namespace velumo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class About : public TestDesktop, public testing::Test {
protected:
    About() { defineUtilityWindows(windows); }
};

TEST_F(About, EachButtonShowsItsSetsDates)
{
    db.update("DatesASC", {{"Date", QDate(2025, 1, 2)}, {"Date2", {}}, {"Date3", "third"}});
    db.insert("DatesASC", {{"Date", "a later row"}});
    Window& window = open("frmAbout");
    EXPECT_EQ(textOf(window, "lbl(2)"), "Version: 2.0.0");

    const auto& grid = control<DataGrid>(window, "DBGrid1");
    click(window, "Command1(3)");
    EXPECT_TRUE(grid.isVisible());
    EXPECT_FALSE(control(window, "lbl(2)").isVisible());
    EXPECT_EQ(grid.model()->columnCount(), 51);
    EXPECT_EQ(cellText(grid, 1, 0), "CA");

    for (const auto& [set, lines] : {std::pair(0, 2), {1, 2}, {2, 2}, {5, 1}, {6, 2}, {7, 2}, {4, 3}}) {
        click(window, element("Command1", set));
        EXPECT_EQ(textOf(window, "lbl(2)").count('\n') + 1, lines) << set;
    }
    EXPECT_EQ(textOf(window, "lbl(2)"), "1/2/2025\n\nthird");
    EXPECT_FALSE(grid.isVisible());
    EXPECT_THAT(prompts.takeTexts(), IsEmpty());
}

TEST_F(About, MissingDatesAreToldAndTheWindowStays)
{
    for (const char* damage :
         {"DROP TABLE DatesRBRVS", "DELETE FROM DatesDME", "DROP TABLE DatesJCD", "DROP TABLE DatesGAP"})
        db.execute(damage);
    Window& window = open("frmAbout");
    for (const int set : {0, 1, 3, 7, 5})
        click(window, element("Command1", set));
    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre(HasText("DatesRBRVS"), HasText("DMEPOS"), HasText("DatesJCD"),
                            "Gap not found in database.  Contact tech support."));
    EXPECT_THAT(textOf(window, "lbl(2)"), HasText("SAMPLE"));
}

} // namespace
} // namespace velumo
