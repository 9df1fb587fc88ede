#include "app/captions.h"
#include "db/store.h"
#include "platform/settings.h"
#include "sessions_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace velumo {
namespace {

using testing::ElementsAre;

class DisplaySettings : public SessionsFixture {
protected:
    static bool ticked(const QWidget& window, const QString& name)
    {
        return control<QAbstractButton>(window, name).isChecked();
    }

    static std::vector<int> shownFields(const AppState& of)
    {
        const QStringList flags = of.sessionSetting("COLVS").text().split(',');
        std::vector<int> fields;
        for (int field = 0; field < flags.size(); ++field) {
            if (flags[field] == "true")
                fields.push_back(field);
        }
        return fields;
    }
};

TEST_F(DisplaySettings, SurviveARestart)
{
    state.setSessionSettings({{"COLVS", "TRUE,-1,false,0,false,true"}, {"GDEC", 1}});
    state.setView(View::OPPS);
    const QSignalSpy refreshed(&state, &AppState::refreshed);
    Window& window = open("frmGridSet");
    for (const char* name : {"descchk(0)", "chk(6)", "chk(46)", "chk(57)", "Option1(3)", "Option2(4)"})
        click(window, name);
    type(window, "SText(2)", "O'Brien, cash");
    type(window, "FText(4)", " ");
    click(window, "Command1(1)");
    EXPECT_EQ(refreshed.count(), 1);

    AppState restarted(state.folder(), openStore(state.folder().store(), settings::databasePassword.value()));
    restarted.begin();
    EXPECT_THAT(shownFields(restarted), ElementsAre(0, 1, 4, 6, 46, 57));
    EXPECT_EQ(restarted.sessionSetting("COLVS").text().split(',').size(), 58);
    EXPECT_EQ(mainCaptions(restarted)[46], "O'Brien, cash");
    EXPECT_EQ(mainCaptions(restarted)[53], " ");
    EXPECT_EQ(firstRow("SELECT GCOLOR, bcolor, GDEC FROM PARMS_CL, SESSIONS WHERE Session = CURSES"),
              (Row{12582912, 14941183, 1}));
    EXPECT_TRUE(ticked(open("frmGridSet"), "Option2(4)"));
}

TEST_F(DisplaySettings, TheDescriptionIsOfOneKindOrNone)
{
    Window& window = open("frmGridSet");
    const std::vector<std::tuple<const char*, bool, bool>> steps{
        {"descchk(0)", true, false}, {"chk(5)", false, true},      {"chk(5)", true, false},
        {"chk(6)", false, true},     {"descchk(0)", false, false}, {"descchk(0)", true, false}};
    for (const auto& [name, brief, full] : steps) {
        click(window, name);
        EXPECT_EQ(std::pair(ticked(window, "chk(5)"), ticked(window, "chk(6)")), std::pair(brief, full))
            << name;
    }
}

TEST_F(DisplaySettings, AnEmptyCaptionIsRefusedOnceForEachAttemptToLeaveIt)
{
    state.setSessionSettings({{"F1NAME", ""}});
    Window& window = open("frmGridSet");
    type(window, "SText(0)", "");
    control(window, "FText(0)").setFocus();
    settle();
    EXPECT_TRUE(control(window, "SText(0)").hasFocus());
    click(window, "Command1(1)");
    click(window, "Command1(0)");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("schedule names"), HasText("schedule names")));
    EXPECT_EQ(state.sessionSetting("S1NAME"), "Custom Schedule 1");
}

TEST_F(DisplaySettings, ReloadOnASessionSwitchAndRestoreTheDefaultColumns)
{
    createSession(db, {"Other"});
    const std::vector<int> defaults = shownFields(state);
    state.setSessionSettings({{"COLVS", "true"}, {"S1NAME", "Mine"}});
    state.setParameters({{"exportpath", "/tmp/"}});
    Window& window = open("frmGridSet");
    state.switchSession("Other");
    EXPECT_EQ(textOf(window, "SText(0)"), "Custom Schedule 1");
    EXPECT_TRUE(ticked(window, "chk(19)"));

    state.switchSession("My Session");
    click(window, "Command1(2)");
    EXPECT_EQ(state.parameter("exportpath"), "(Default)");
    click(window, "Command1(1)");
    EXPECT_EQ(shownFields(state), defaults);
    EXPECT_EQ(state.sessionSetting("S1NAME"), "Mine");
}

TEST_F(DisplaySettings, ColoursAndATickedFolderSurviveCancel)
{
    Window& window = open("frmGridSet");
    click(window, "Check1");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("A valid path must be entered"));
    type(window, "OText(0)", "/srv/O'Brien, M.D.");
    click(window, "Check1");
    type(window, "OText(9)", "Room");
    EXPECT_TRUE(control(window, "OText(9)").hasFocus());
    type(window, "OText(0)", "/elsewhere");
    EXPECT_FALSE(ticked(window, "Check1"));
    click(window, "Option1(2)");
    click(window, "Command1(0)");
    EXPECT_EQ(firstRow("SELECT exportpath, GCOLOR, OPTName FROM PARMS_CL, SESSIONS WHERE Session = CURSES"),
              (Row{"/srv/O'Brien, M.D./", 255, {}}));
}

TEST_F(DisplaySettings, ThePickerStoresTheHighlightedFolder)
{
    QDir(home.path()).mkpath("Fees, 2025/inner");
    Window& window = open("frmGridSet");
    const WhenShown shown("frmDialog", [&](QWidget& picker) {
        auto& folders = control<QTreeWidget>(picker, "Dir1");
        folders.setCurrentItem(folders.findItems("Fees, 2025", Qt::MatchRecursive).at(0));
        QTest::keyClick(&folders, Qt::Key_Return);
        const QTreeWidgetItem* inner = folders.findItems("inner", Qt::MatchRecursive).at(0);
        folders.scrollToItem(inner);
        QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, folders.visualItemRect(inner).center());
        control<QComboBox>(picker, "Drive1").addItem(home.file("unplugged"));
        choose(picker, "Drive1", home.file("unplugged"));
        click(picker, "OKButton");
    });
    click(window, "Command2");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Unable to access the selected directory"));
    EXPECT_EQ(state.parameter("exportpath"), QString(home.path() + "/Fees, 2025/inner/"));
    EXPECT_TRUE(ticked(window, "Check1"));
}

} // namespace
} // namespace velumo
