#include "app/captions.h"
#include "app/helpers.h"
#include "app/listings.h"
#include "platform/shell.h"
#include "support/test_desktop.h"

namespace velumo {
namespace {

class State : public TestDesktop, public testing::Test {
protected:
    RecordView& codes = state.records(CodeSetId::RBRVS);
};

TEST_F(State, ARefreshRepricesAndStaysOnTheCode)
{
    setCells("99213", {{"WORKZ", 1.3}, {"NF98WORK", 1.35}, {"MRVU", 0.1}});
    ASSERT_TRUE(codes.findFirst(holdsCode("CODEMOD", "99213")));
    state.setSessionSettings({{"CURCONVF", 40}, {"CURCONVA", -0.2}});
    state.RefreshGrid();
    EXPECT_EQ(quickFeeText(state), "$88.00");
    EXPECT_EQ(codes.value(main_field::firstFee + 2), 96.14);
}

TEST_F(State, AFailedSwitchKeepsTheSession)
{
    addSessionRow(db, "Tableless", "DATA0099", defaultSession);
    for (const QString name : {"Default", "my session", "Tableless"}) {
        EXPECT_THROW(state.switchSession(name), Error);
        EXPECT_EQ(state.session().strSessionTable, "DATA0001");
        EXPECT_EQ(state.parameter("CURSES"), "My Session");
    }
}

TEST_F(State, EveryViewHasItsOwnTaggedMode)
{
    for (const View view : allViews) {
        state.setView(view);
        EXPECT_FALSE(state.setTaggedOnly(true));
        if (view == View::OPPS)
            continue;
        ASSERT_GT(state.currentRecords().count(), 1);
        state.currentRecords().setValue("Tag", tagMark);
        EXPECT_TRUE(state.setTaggedOnly(true));
        state.RefreshGrid();
        EXPECT_EQ(state.currentRecords().count(), 1);
    }
}

TEST_F(State, ALocalityOutsideTheTableKeepsTheCarrierAndTheViewsWork)
{
    state.setParameters({{"CARRIER", "10112"}, {"Loc", "00"}});
    state.setSessionSettings({{"CURPRACGPCI", 0.123}, {"GEOLOC", "XX - NOWHERE"}});
    state.RefreshGrid();
    for (const View view : {View::OPPS, View::RBRVS}) {
        state.setView(view);
        EXPECT_EQ(state.view(), view);
        EXPECT_EQ(state.parameter("CARRIER"), "10112");
        EXPECT_EQ(state.parameter("Loc"), "00");
    }
}

TEST_F(State, TheOppsViewWorksTheOtherFeesOutFromTheCaps)
{
    struct Case {
        const char* codemod;
        Row rvusAndCaps; ///< WORKZ, NF98WORK, F98WORK, MRVU, Calcflag, NFTTOTAL, FTTOTAL
        Row fees;
    };
    const std::vector<Case> cases{
        // Capped below the uncapped 364.27, whose non-participating fee would be 346.06.
        {"70496",
         {1.75, 6.56, 6.56, 0.11, 1, 343.62, 343.62},
         {343.62, 326.44, 375.41, 343.62, 326.44, 375.41}},
        // Priced by the carrier: no RVUs, only the caps.
        {"0633TTC", {0, 0, 0, 0, 1, 150.69, 150.69}, {150.69, 143.16, 164.63, 150.69, 143.16, 164.63}},
        // 11.685 and 1168.5 cents are halves, taken to the even neighbour.
        {"70551TC", {1, 1, 1, 1, 0, 12.3, 200}, {12.3, 11.68, 13.43, 200, 190, 218.5}},
        {"70552", {1, 1, 1, 1, 1, {}, 1}, {{}, {}, {}, 1, 0.95, 1.09}},
    };
    db.execute("DELETE FROM DATAOPPSVIEW");
    state.setParameters({{"CARRIER", "01112"}, {"Loc", "05"}});
    state.setSessionSettings(
        {{"CURWORKGPCI", 1.088}, {"CURPRACGPCI", 1.419}, {"CURMALPGPCI", 0.445}, {"CURCONVF", 32.3465}});
    for (const Case& code : cases) {
        Assignments row{{"CODEMOD", code.codemod}, {"carrier", "01112"}, {"locality", "05"}};
        for (const char* name : {"WORKZ", "NF98WORK", "F98WORK", "MRVU", "Calcflag", "NFTTOTAL", "FTTOTAL"})
            row.emplace_back(name, code.rvusAndCaps[row.size() - 3]);
        db.insert(oppsTable, row);
    }
    state.RefreshGrid();
    state.setView(View::OPPS);

    ASSERT_EQ(codes.count(), std::ssize(cases));
    for (const Case& code : cases) {
        ASSERT_TRUE(codes.findFirst(holdsCode("CODEMOD", code.codemod)));
        Row fees;
        for (const Fee fee : allFees)
            fees.push_back(codes.value(main_field::firstFee + static_cast<int>(fee)));
        EXPECT_EQ(fees, code.fees) << code.codemod;
    }
}

TEST_F(State, StoredChoicesThatDoNotExistTakeTheirStartingValues)
{
    state.setParameters(
        {{"CURSES", "Gone"}, {"DMESTATE", "XX"}, {"DRGCURBASE", Value()}, {"ASCCURMSA", 9999}});
    state.begin();
    EXPECT_EQ(state.parameter("CURSES"), "My Session");
    EXPECT_EQ(state.parameter("DMESTATE"), "AL");
    EXPECT_EQ(state.baseRate(), 6605.64);
    EXPECT_EQ(state.wageIndex(), 1);
}

TEST_F(State, SettingUpAgainKeepsTheFirstTableAndCompletesIt)
{
    setCells("99213", {{"S1", 120}});
    db.execute("DELETE FROM DATA0001 WHERE CODEMOD = '10004'");
    SetupTables(db, "My Session", {.geoloc = "X - Y", .workGPCI = 1.1, .strSelectZip = "35004"});
    EXPECT_EQ(cell("99213", "S1"), 120);
    EXPECT_EQ(cell("10004", "CPT"), "10004");
    EXPECT_EQ(state.sessionSetting("SelectZip"), "35004");
    EXPECT_EQ(readSession(db, defaultSession).pricing.dblWorkGPCI, 1.1);
}

TEST(Helpers, NamesAndPaths)
{
    EXPECT_EQ(StripNameChars(R"x(Kit (a; b): "big", Crohn's)x"), "Kit a b big, Crohn's");
    const ScratchFolder folder;
    EXPECT_EQ(CheckExportPath("/"), PathCheck::Found);
    EXPECT_EQ(CheckExportPath(folder.file("new.csv")), PathCheck::Found);
    EXPECT_EQ(CheckExportPath(folder.file("gone/")), PathCheck::Missing);
    EXPECT_EQ(CheckExportPath("(Default)"), PathCheck::Missing);
    EXPECT_EQ(CheckExportPath(R"(\\server\exports\)"), PathCheck::Pass);

    // Whatever the reason, a document that does not open is a failure for the caller to tell.
    EXPECT_FALSE(ShellOpenFile(folder.file("fedreg.pdf")));
    EXPECT_FALSE(ShellOpenFile(""));
}

} // namespace
} // namespace velumo
