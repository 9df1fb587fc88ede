#include "support/gui.h"
#include "support/test_desktop.h"
#include "utilities/lock_window.h"
#include "utilities/password.h"
#include "utilities/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace velumo {
namespace {

using testing::ElementsAre;

class Password : public TestDesktop, public testing::Test {
protected:
    Password() { defineUtilityWindows(windows); }

    void storeOne(bool remember = false)
    {
        storePassword(db, {"Walrus77", {"First pet?", "First car?"}, {"Biscuit", "Green Van"}, remember});
    }

    static void fill(const QWidget& window, const QStringList& entries)
    {
        const QStringList boxes{"txtPassword", "txtConfirm", "txtAnswer1", "txtAnswer2"};
        for (int i = 0; i < entries.size(); ++i)
            type(window, boxes[i], entries[i]);
    }

    /// Whether the lock opens when it is worked like this.
    bool unlocks(const std::function<void(QWidget&)>& work)
    {
        const WhenShown lock("frmLock", work);
        return runLock(windows.desktop());
    }

    Value stored(const QString& column) { return db.scalar("SELECT " + column + " FROM UserPassword"); }
};

TEST_F(Password, FaultyEntriesAreRefusedInOrder)
{
    const struct {
        QStringList entries;
        const char* message;
        const char* focus;
    } cases[] = {{{"", "", "", ""}, "at least 6", "txtPassword"},
                 {{"abc", "", "", ""}, "at least 6", "txtConfirm"},
                 {{"abc", "xyz", " ", ""}, "both security questions", "txtAnswer1"},
                 {{"abc", "xyz", "a", ""}, "both security questions", "txtAnswer2"},
                 {{"abcdef", "abcde", "a", "b"}, "at least 6", "txtPassword"},
                 {{"abcdef", "abcdeg", "a", "b"}, "don't match", "txtPassword"}};
    Window& window = open("SetPassword");
    for (const auto& [entries, message, focus] : cases) {
        fill(window, entries);
        click(window, "Command1");
        EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText(message)));
        EXPECT_EQ(window.focusWidget()->objectName(), focus);
    }
    EXPECT_FALSE(isPasswordSet(db));
}

TEST_F(Password, TheFiltersCoverTypingAndPasting)
{
    Window& window = open("SetPassword");
    choose(window, "cmbSecQuest2", "What is your mother's maiden name?");
    const struct {
        const char* box;
        const char* typed;
        const char* pasted;
        const char* kept;
    } cases[] = {{"txtPassword", "a b-c9", "d!", "abc9"},
                 {"txtConfirm", "abcdef", "ghijk", "abcdef"},
                 {"txtAnswer1", "O'Neil, \"<x>", "a,b", "ONeil x>"},
                 {"cmbSecQuest2", "What's, up", "<", "Whats up"}};
    for (const auto& [box, typed, pasted, kept] : cases) {
        type(window, box, typed);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(&control(window, box), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textOf(window, box), kept);
    }
}

TEST_F(Password, NoSecretIsLeftInTheFile)
{
    db.scalar("PRAGMA secure_delete = OFF");
    db.insert("UserPassword", {{"UPassword", "oldsecret"}, {"Answer1", QString("oldanswer").repeated(28)}});
    db.insert("UserPassword", {{"UPassword", "oldsecret"}, {"Answer1", QString("oldanswer").repeated(28)}});
    storeOne();

    const QByteArray file = contentOf(db.path()).toLower();
    EXPECT_TRUE(file.contains("first pet?"));
    for (const char* secret : {"oldsecret", "oldanswer", "walrus77", "biscuit", "green van"})
        EXPECT_FALSE(file.contains(secret)) << secret;
}

TEST_F(Password, OnceSetItIsChangedOnlyWithTheCurrentOneAndAllAtOnce)
{
    state.setParameters({{"skippasswd", 1}});
    Window& first = open("SetPassword");
    EXPECT_FALSE(control(first, "txtCurrent").isVisible());
    fill(first, {"walrus77", "WALRUS77", "Biscuit", "Smith"});
    choose(first, "cmbSecQuest2", "What is your mother's maiden name?");
    click(first, "chkRem");
    click(first, "Command1");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("    New password set "));
    EXPECT_THAT(securityQuestions(db),
                ElementsAre("What is the name of your best friend", "What is your mother's maiden name?"));
    EXPECT_EQ(stored("PasswordON"), "N");
    EXPECT_EQ(state.parameter("RememberPwd"), 1);
    EXPECT_EQ(state.parameter("skippasswd"), 0);

    Window& second = open("SetPassword");
    fill(second, {"otter123", "otter123", "a", "b"});
    click(second, "Command1");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("does not match the current password")));

    type(second, "txtCurrent", "Walrus77");
    db.execute("CREATE TRIGGER fails BEFORE UPDATE ON PARMS_CL BEGIN SELECT RAISE(ABORT, 'no room'); END");
    click(second, "Command1");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("no room")));
    EXPECT_TRUE(isCurrentPassword(db, "walrus77"));

    db.execute("DROP TRIGGER fails");
    click(second, "Command1");
    EXPECT_TRUE(isCurrentPassword(db, "otter123"));
    EXPECT_EQ(stored("PasswordON"), "Y");
    EXPECT_EQ(state.parameter("RememberPwd"), 0);
}

TEST_F(Password, UnsettingTakesTheCurrentOneTwice)
{
    storeOne();
    Window& window = open("UnsetPassword");
    for (const QStringList& entries :
         {QStringList{"walrus77", "walrus78"}, {"walrus78", "walrus78"}, {"walrus77", "WALRUS77"}}) {
        EXPECT_TRUE(isPasswordSet(db));
        fill(window, entries);
        click(window, "Command3");
    }
    windows.open({"UnsetPassword"});
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("don't match"), HasText("current password"),
                                                 HasText("disabled"), HasText("not activated")));
    EXPECT_TRUE(runLock(windows.desktop()));
}

TEST_F(Password, OnlyTheRightOneOpensTheLock)
{
    storeOne();
    EXPECT_FALSE(unlocks([](QWidget& lock) { click(lock, "Command1(1)"); }));
    EXPECT_FALSE(unlocks([](QWidget& lock) { QTest::keyClick(&lock, Qt::Key_Escape); }));
    EXPECT_FALSE(unlocks([this](QWidget& lock) {
        click(lock, "chkRem");
        for (const QString& entry : {QString("  "), QString("********"), stored("UPassword").text()}) {
            type(lock, "Text1", entry);
            click(lock, "Command1(0)");
        }
    }));
    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre("Must enter a password ", HasText("not valid"), HasText("not valid")));
    EXPECT_EQ(state.parameter("RememberPwd"), 0);

    EXPECT_TRUE(unlocks([](QWidget& lock) {
        type(lock, "Text1", " wALRUS77 ");
        QTest::keyClick(&control(lock, "Text1"), Qt::Key_Return);
    }));
}

TEST_F(Password, ARememberedOnePassesWhileItIsUnedited)
{
    storeOne(true);
    EXPECT_FALSE(unlocks([](QWidget& lock) {
        type(lock, "Text1", textOf(lock, "Text1"));
        click(lock, "Command1(0)");
    }));
    EXPECT_TRUE(unlocks([](QWidget& lock) {
        click(lock, "chkRem");
        click(lock, "Command1(0)");
    }));
    EXPECT_FALSE(unlocks([](QWidget& lock) { EXPECT_TRUE(textOf(lock, "Text1").isEmpty()); }));
}

TEST_F(Password, TheRightAnswersLeadToANewOne)
{
    storeOne();
    const WhenShown retrieval("frmSetPasswd", [](QWidget& window) {
        EXPECT_EQ(textOf(window, "cmbSecQuest2"), "First car?");
        type(window, "txtAnswer1", " BISCUIT ");
        for (const char* answer : {"Red Van", "green van"}) {
            EXPECT_FALSE(control(window, "txtPassword").isVisible());
            type(window, "txtAnswer2", answer);
            click(window, "Command1");
        }
        fill(window, {"otter123", "otter123"});
        click(window, "Command1");
    });
    EXPECT_TRUE(unlocks([](QWidget& lock) {
        click(lock, "Command1(2)");
        for (const char* entry : {"walrus77", "otter123"}) {
            type(lock, "Text1", entry);
            click(lock, "Command1(0)");
        }
    }));
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("do not match"), HasText("choose a new password"),
                                                 HasText("New password set"), HasText("not valid")));
    EXPECT_EQ(stored("PasswordON"), "N");
}

} // namespace
} // namespace velumo
