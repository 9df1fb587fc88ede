#include "db/store.h"
#include "platform/settings.h"
#include "startup/agreement_window.h"
#include "startup/first_time_wizard.h"
#include "support/gui.h"
#include "support/scripted_prompts.h"
#include "support/testing.h"
#include "ui/window_registry.h"

#include <QPlainTextEdit>
#include <QTest>

namespace velumo {
namespace {

using testing::ElementsAre;
using Action = std::function<void(QWidget&)>;

/// A program folder whose database has not been set up.
class NewInstallation : public testing::Test {
protected:
    Database furnishedStore() const
    {
        folder.furnish();
        return openStore(folder.store(), settings::databasePassword.value());
    }

    bool agreement(const Action& action)
    {
        const WhenShown shown("frmSplash", action);
        return runAgreement(windows.desktop());
    }

    bool wizard(const Action& action)
    {
        const WhenShown shown("FirstTime", action);
        return runFirstTime(windows.desktop());
    }

    static void passChooser(QWidget& wizard, const Action& action)
    {
        const WhenShown shown("frmSLocation", action);
        click(wizard, "btn(1)");
    }

    static void chooseRuralAlabama(QWidget& chooser)
    {
        type(chooser, "Text1", "36003");
        click(chooser, "btn(2)");
    }

    ScratchFolder home;
    ProgramFolder folder{home.path()};
    ScriptedPrompts prompts;
    AppState state{folder, furnishedStore()};
    Database& db = state.dbMain();
    WindowRegistry windows{state, prompts};
};

TEST_F(NewInstallation, TheAgreementReturnsUntilItIsAcceptedWithTheBoxTicked)
{
    EXPECT_FALSE(agreement([](QWidget& window) {
        EXPECT_THAT(textOf(window, "txt"), HasText("No warranty"));
        click(window, "chk");
        click(window, "btn(1)");
    }));
    EXPECT_TRUE(agreement([](QWidget& window) { click(window, "btn(0)"); }));
    EXPECT_TRUE(agreement([](QWidget& window) {
        click(window, "chk");
        window.close();
    }));
    EXPECT_TRUE(agreement([](QWidget& window) {
        click(window, "chk");
        click(window, "btn(0)");
    }));
    EXPECT_EQ(state.parameter("SHOW_DISC"), 0);
    EXPECT_TRUE(runAgreement(windows.desktop()));
}

TEST_F(NewInstallation, NoKeyChangesOrDismissesTheAgreement)
{
    home.write("rbdis.txt", "Fees \xA9 us\r\nLast line");
    agreement([](QWidget& window) {
        auto& text = control<QPlainTextEdit>(window, "txt");
        EXPECT_TRUE(text.hasFocus());
        type(window, "txt", "x");
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape})
            QTest::keyClick(&text, key);
        EXPECT_EQ(text.toPlainText(), "Fees © us\nLast line\n");
        EXPECT_TRUE(window.isVisible());
    });
}

TEST_F(NewInstallation, AMissingAgreementIsReported)
{
    QFile::remove(home.file("rbdis.txt"));
    EXPECT_FALSE(runAgreement(windows.desktop()));
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("rbdis.txt")));
}

TEST_F(NewInstallation, TheWizardMakesTheFirstSessionInTheLocalityOfAZipCode)
{
    ASSERT_TRUE(wizard([](QWidget& window) {
        passChooser(window, chooseRuralAlabama);
        EXPECT_EQ(textOf(window, "btn(1)"), "Finish");
        click(window, "btn(1)");
    }));
    EXPECT_THAT(db.rows("SELECT Session, SESTAB, GEOLOC, CURPRACGPCI, SelectZip, rualind FROM SESSIONS"),
                ElementsAre(Row{"Default", "DATA0000", "AL - ALABAMA", 0.88, {}, {}},
                            Row{"My Session", "DATA0001", "AL - ALABAMA", 0.88, "36003", "R"}));
    EXPECT_THAT(db.rows("SELECT CURSES, SESCOUNT, CreateTables, CARRIER, Loc FROM PARMS_CL"),
                ElementsAre(Row{"My Session", 2, 1, "10112", "00"}));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM DATA0001"), db.scalar("SELECT count(*) FROM DATA0000"));
}

TEST_F(NewInstallation, TheWizardForgetsAnAbandonedPass)
{
    ASSERT_TRUE(wizard([](QWidget& window) {
        passChooser(window, chooseRuralAlabama);
        click(window, "btn(0)");
        passChooser(window, [](QWidget& chooser) {
            EXPECT_FALSE(control(chooser, "btn(2)").isEnabled());
            type(chooser, "Text1", "36003");
            chooser.close();
        });
        EXPECT_EQ(textOf(window, "btn(0)"), "Cancel");
        passChooser(window, [](QWidget& chooser) {
            chooseTab(chooser, "SSTab1", "Select by State");
            choose(chooser, "cmb", "ALASKA");
            click(chooser, "btn(2)");
        });
        click(window, "btn(1)");
    }));
    EXPECT_THAT(db.rows("SELECT GEOLOC, SelectZip, rualind FROM SESSIONS WHERE Session = 'My Session'"),
                ElementsAre(Row{"ALASKA - ALASKA", {}, {}}));
}

TEST_F(NewInstallation, ACancelledOrFailedWizardWritesNothing)
{
    db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON PARMS_CL BEGIN SELECT raise(ABORT, 'Refused'); END");
    const QByteArray before = contentOf(folder.store());
    EXPECT_FALSE(wizard([](QWidget& window) { click(window, "btn(0)"); }));
    EXPECT_FALSE(wizard([](QWidget& window) {
        passChooser(window, chooseRuralAlabama);
        click(window, "btn(1)");
        EXPECT_TRUE(window.isVisible());
        window.close();
    }));
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("Refused")));
    EXPECT_TRUE(contentOf(folder.store()) == before);
}

} // namespace
} // namespace velumo
