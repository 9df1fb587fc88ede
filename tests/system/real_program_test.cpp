// The built program as a new user meets it: on an X display of its own, worked by keys that xdotool types.

#include "app/captions.h"
#include "db/code_lookup.h"
#include "db/store.h"
#include "platform/settings.h"
#include "support/testing.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace velumo {
namespace {

constexpr int patience = 60'000;

/// A virtual X server on the first free display.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // Xvfb writes the number of the display that it took, once it takes connections.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(patience))
            throw Error("Xvfb does not start: " + server_.errorString());
        QDeadlineTimer deadline(patience);
        while (!server_.canReadLine() && !deadline.hasExpired())
            server_.waitForReadyRead(100);
        const QString number = server_.readLine().trimmed();
        if (number.isEmpty())
            throw Error("Xvfb took no display.");
        name_ = ":" + number;
    }

    ~VirtualDisplay()
    {
        server_.terminate();
        server_.waitForFinished(patience);
    }
    Q_DISABLE_COPY_MOVE(VirtualDisplay)

    const QString& name() const { return name_; }

    /// Runs xdotool on this display; its exit code, or throws when it does not end in time.
    int xdotool(const QStringList& arguments, QString* output = nullptr) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        if (!tool.waitForFinished(patience)) {
            tool.kill();
            tool.waitForFinished();
            throw Error("xdotool " + arguments.join(' ') + " did not end in time.");
        }
        if (output)
            *output = tool.readAllStandardOutput();
        return tool.exitCode();
    }

    /// Waits for a shown window whose title matches, gives it the focus and types the keys. An empty title
    /// stands for the program's window that has none.
    void keysTo(const QString& title, const QStringList& keys) const
    {
        const QStringList criteria =
            title.isEmpty() ? QStringList{"--classname", "velumo"} : QStringList{"--name", title};
        // A search fails now and then when a window goes while it runs, so it is repeated.
        const QDeadlineTimer deadline(patience);
        QString found;
        while (xdotool(QStringList{"search", "--onlyvisible"} + criteria, &found) != 0 || found.isEmpty()) {
            if (deadline.hasExpired())
                throw Error("No window " + title);
            QThread::msleep(50);
        }
        const QString window = found.section('\n', 0, 0);
        xdotool({"windowfocus", "--sync", window});
        xdotool(QStringList{"key", "--clearmodifiers"} + keys);
    }

    void typeTo(const QString& title, const QString& text) const
    {
        keysTo(title, {});
        xdotool({"type", "--delay", "20", text});
    }

    /// Waits until no shown window has such a title.
    void waitUntilGone(const QString& title) const
    {
        const QDeadlineTimer deadline(patience);
        while (xdotool({"search", "--onlyvisible", "--name", title}) == 0) {
            if (deadline.hasExpired())
                throw Error("The window " + title + " stays.");
            QThread::msleep(50);
        }
    }

private:
    QProcess server_;
    QString name_;
};

TEST(RealProgram, ANewUserGoesThroughTheFirstRunToAFee)
{
    const VirtualDisplay display;
    const ScratchFolder scratch;
    const ProgramFolder folder(scratch.file("home"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VELUMO_HOME", folder.path());
    environment.insert("XDG_RUNTIME_DIR", scratch.path());
    // A sanitized build checks for leaks at the end.
    environment.insert("LSAN_OPTIONS", environment.value("LSAN_OPTIONS") +
                                           ":suppressions=" VELUMO_LEAK_SUPPRESSIONS ":print_suppressions=0");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(VELUMO_PROGRAM);
    ASSERT_TRUE(program.waitForStarted(patience)) << program.errorString().toStdString();

    try {
        // The agreement is the first window, and it has no title.
        display.keysTo({}, {"alt+a"});
        display.keysTo("First Time Setup$", {"Return"});
        display.typeTo("Initial Location Selection$", "36003");
        display.keysTo("Initial Location Selection$", {"alt+c"});
        display.waitUntilGone("Initial Location Selection$");
        display.keysTo("First Time Setup$", {"Return"});
        display.keysTo("^GAP Code Update$", {"Escape"});
        display.waitUntilGone("^GAP Code Update$");
        // The last entry of the File menu ends the program.
        display.keysTo("Version: ", {"alt+f", "Up", "Return"});
    } catch (const Error& error) {
        program.kill();
        program.waitForFinished();
        FAIL() << error.what();
    }
    ASSERT_TRUE(program.waitForFinished(patience));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    AppState state(folder, openStore(folder.store(), settings::databasePassword.value()));
    state.begin();
    EXPECT_EQ(state.session().geoloc, "AL - ALABAMA");
    ASSERT_TRUE(LocateCode(state.currentRecords(), CodeSetId::RBRVS, "10004"));
    EXPECT_EQ(quickFeeText(state), "$46.74");
}

} // namespace
} // namespace velumo
