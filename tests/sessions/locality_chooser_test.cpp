#include "sessions/locality_chooser.h"
#include "support/gui.h"
#include "support/test_desktop.h"

#include <QTableView>

namespace velumo {
namespace {

using testing::ElementsAre;

class LocalityChooser : public TestDesktop, public testing::Test {
protected:
    Locality applied(const std::function<void(QWidget&)>& action)
    {
        const WhenShown shown("frmLocation", [&](QWidget& chooser) {
            action(chooser);
            click(chooser, "btn(2)");
        });
        return chooseLocality(windows.desktop(), ChooserUse::Settings, nullptr).value();
    }
};

TEST_F(LocalityChooser, OpensOnTheNationalValuesAndKeepsThemForAnUnknownZipCode)
{
    const Locality chosen = applied([](QWidget& chooser) {
        EXPECT_TRUE(control(chooser, "Text1").hasFocus());
        EXPECT_EQ(entriesOf(chooser, "cmb").mid(0, 2), QStringList({" National Values", "ALABAMA"}));
        type(chooser, "Text1", "1'--'");
    });
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Zip Code entered not found"));
    EXPECT_EQ(chosen.geoloc, "NATIONAL VALUES");
    EXPECT_EQ(chosen.strSelectZip, "");
}

TEST_F(LocalityChooser, SeveralRowsOrNoneNeedAChoiceAndAStateDropsTheZipCode)
{
    db.insert("ZPLC", {{"ZIPCODE", "00001"}, {"CARRIER", "99999"}, {"LOCALITY", "99"}});
    const Locality chosen = applied([](QWidget& chooser) {
        type(chooser, "Text1", "00001");
        EXPECT_FALSE(control(chooser, "btn(2)").isEnabled());
        type(chooser, "Text1", "36003");
        EXPECT_EQ(textOf(chooser, "lst"), "AL - ALABAMA");

        chooseTab(chooser, "SSTab1", "Select by State");
        choose(chooser, "cmb", "CALIFORNIA");
        EXPECT_EQ(textOf(chooser, "lst"), "Select from the items below.");
        EXPECT_FALSE(control(chooser, "btn(2)").isEnabled());
        auto& grid = control<QTableView>(chooser, "DBGrid1");
        clickCell(grid, 0, 0);
        EXPECT_EQ(textOf(chooser, "lst"), "CALIFORNIA - LOS ANGELES AREA");
        clickCell(grid, 1, 2);
    });
    EXPECT_EQ((Row{chosen.geoloc, chosen.carrier, chosen.code, chosen.workGPCI, chosen.pracGPCI,
                   chosen.malpGPCI, chosen.strSelectZip, chosen.strRuralInd}),
              (Row{"CALIFORNIA - SAN FRANCISCO BAY", "01112", "05", 1.1, 1.4, 0.45, "", ""}));
}

} // namespace
} // namespace velumo
