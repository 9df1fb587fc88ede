// Random menu commands, keys and clicks on the real main window and on every window that they open. None
// may crash the program or bring an error that a user could not have caused.

#include "db/store.h"
#include "platform/settings.h"
#include "startup/program.h"
#include "support/scripted_prompts.h"
#include "support/testing.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <random>

namespace velumo {
namespace {

/// Texts that only a fault of ours can bring.
const QStringList faults{"no such",
                         "syntax error",
                         "has no table",
                         "has no column",
                         "There is no field",
                         "has no such control",
                         "out of range",
                         "std::",
                         "unrecognized token",
                         "misuse",
                         "damaged",
                         "locked",
                         "not an error"};

/// Works the windows from timers, so that it goes on inside the modal windows that it opens.
class Monkey {
public:
    Monkey(unsigned seed, int steps, int milliseconds) : random_(seed), left_(steps), deadline_(milliseconds)
    {}

    /// Runs on a main window until the steps are done, the time is up or the window has ended, then closes
    /// the windows that it opened. True if the window ended.
    bool run(frmMain& mainWindow)
    {
        main_ = &mainWindow;
        ended_ = false;
        commands_.clear();
        for (QAction* action : main_->findChildren<QAction*>()) {
            // Ending the program, and handing a document to the desktop, are not for this test.
            if (!action->isSeparator() && !action->menu() && !action->objectName().isEmpty() &&
                !action->objectName().startsWith("mnufile(12)") &&
                !action->objectName().startsWith("mnumain(6)"))
                commands_ += action;
        }
        const QMetaObject::Connection ending =
            QObject::connect(&mainWindow, &frmMain::ended, [this] { ended_ = true; });
        QEventLoop loop;
        done_ = [&] { loop.quit(); };
        QTimer::singleShot(0, [this] { step(); });
        loop.exec();
        QObject::disconnect(ending);
        return ended_;
    }

    bool isDone() const { return left_ <= 0 || deadline_.hasExpired(); }
    int stepsTaken() const { return taken_; }

private:
    void step()
    {
        if (isDone() || ended_)
            return finish();
        --left_;
        ++taken_;
        // The next step is due before this one acts, since this one may open a modal window and wait for it.
        QTimer::singleShot(1, [this] { step(); });
        act();
    }

    void finish()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        } else {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != main_ && window->isVisible())
                    window->close();
            }
            return done_();
        }
        QTimer::singleShot(1, [this] { finish(); });
    }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    template <typename T>
    T* any(const QList<T*>& list)
    {
        return list.isEmpty() ? nullptr : list[below(static_cast<int>(list.size()))];
    }

    QWidget& target()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return *popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return *modal;
        QList<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isWindow())
                shown += window;
        }
        // In an order that a seed repeats.
        std::ranges::sort(shown, {}, &QWidget::objectName);
        QWidget* chosen = any(shown);
        return chosen ? *chosen : *main_;
    }

    void act()
    {
        QPointer<QWidget> window = &target();
        const int choice = below(10);
        if (choice < 2 && window == main_) {
            QAction* command = any(commands_);
            if (command && command->isEnabled())
                command->trigger();
        } else if (choice < 5) {
            QList<QWidget*> usable;
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if (widget->isVisible() && widget->isEnabled() && widget->width() > 2 && widget->height() > 2)
                    usable += widget;
            }
            if (QWidget* widget = any(usable))
                QTest::mouseClick(widget, Qt::LeftButton, {},
                                  QPoint(below(widget->width()), below(widget->height())));
        } else if (choice < 9) {
            static const std::vector<int> keys{
                Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Return,   Qt::Key_Space,
                Qt::Key_Up,     Qt::Key_Down,      Qt::Key_PageDown, Qt::Key_Home,
                Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_1,        Qt::Key_5,
                Qt::Key_Period, Qt::Key_A,         Qt::Key_Minus,    Qt::Key_Escape};
            QWidget* receiver = window->focusWidget() ? window->focusWidget() : window.data();
            const auto key =
                static_cast<Qt::Key>(keys[static_cast<size_t>(below(static_cast<int>(keys.size())))]);
            QTest::keyClick(receiver, key, below(6) == 0 ? Qt::AltModifier : Qt::NoModifier);
        } else if (window != main_) {
            window->close();
        }
    }

    QWidget* main_ = nullptr;
    bool ended_ = false;
    std::mt19937 random_;
    int left_;
    int taken_ = 0;
    QList<QAction*> commands_;
    QDeadlineTimer deadline_;
    std::function<void()> done_;
};

TEST(RandomInput, BringsNoCrashAndNoFaultOfOurs)
{
    const ScratchFolder scratch;
    const ProgramFolder folder(scratch.file("home"));
    folder.create();
    folder.furnish();
    {
        Database db = openStore(folder.store(), settings::databasePassword.value());
        SetupTables(db, "My Session", {.geoloc = "NATIONAL VALUES"});
        db.update("PARMS_CL", {{"SHOW_DISC", 0}});
    }
    ScriptedPrompts prompts;
    const quint32 seed = seedOfRandomRun();
    SCOPED_TRACE("VELUMO_SEED=" + std::to_string(seed));
    // Questions get Yes and No at random.
    std::mt19937 answers(seed);
    for (int question = 0; question < 500; ++question)
        prompts.answers += answers() % 2 == 0;
    Monkey monkey(seed, 2000, 60'000);
    // A window may end the program, as a restore does; then it starts again.
    while (!monkey.isDone()) {
        Program program(folder, prompts);
        ASSERT_TRUE(program.start());
        const bool ended = monkey.run(program.mainWindow());
        EXPECT_TRUE(ended || program.mainWindow().isVisible());
    }
    EXPECT_GT(monkey.stepsTaken(), 500);
    for (const QString& text : prompts.takeTexts()) {
        for (const QString& fault : faults)
            EXPECT_FALSE(text.contains(fault, Qt::CaseInsensitive)) << text.toStdString();
    }
    Database db = openStore(folder.store(), settings::databasePassword.value());
    EXPECT_EQ(db.scalar("PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace velumo
