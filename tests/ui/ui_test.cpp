#include "support/gui.h"
#include "support/test_desktop.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/progress_window.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <sys/inotify.h>
#include <unistd.h>

namespace velumo {
namespace {

class frmExample : public Window {
public:
    frmExample(const Desktop& desktop, std::function<void()> action)
        : Window(desktop, "frmExample", "Example")
    {
        setFixedLayout(row({button("run", "Run", std::move(action))}));
    }
};

class Ui : public TestDesktop, public testing::Test {};

TEST_F(Ui, AWindowExistsOnceAndItsErrorsAreTold)
{
    windows.define<frmExample>("frmExample", [] { throw Error("It failed."); });
    const QPointer first = &open("frmExample");
    windows.open({"frmExample"});
    EXPECT_EQ(windows.find("frmExample"), first);
    click(*first, "run");
    EXPECT_EQ(prompts.takeTexts(), QStringList{"It failed."});

    const WhenShown modal("frmExample", [&](QWidget& window) { EXPECT_NE(&window, first); });
    windows.open({"frmExample", Instance::Fresh, Modality::Modal});
    EXPECT_EQ(windows.find("frmExample"), nullptr);
}

TEST_F(Ui, AMessagesHelpIsReadWhileItWaitsAndStaysOpenAfterIt)
{
    Message message("Read the page first.");
    message.help = 20;
    QPointer<QDialog> viewer;
    const WhenShown box("MessageBox", [&](QWidget& window) {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text().remove('&') == "Help")
                QTest::mouseClick(button, Qt::LeftButton);
        }
        viewer = window.findChild<QDialog*>("HelpViewer");
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(viewer->findChild<QTextBrowser*>()->source().fileName(), "20.html");
        QTest::keyClick(&window, Qt::Key_Return);
    });
    DialogPrompts().tell(message);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    viewer->close();
}

TEST_F(Ui, ALongRunCannotBeStartedTwice)
{
    int runs = 0;
    windows.define<frmExample>("frmExample", [&] {
        const ExprtInd progress(windows.find("frmExample"));
        if (++runs == 1)
            click(*windows.find("frmExample"), "run");
    });
    click(open("frmExample"), "run");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Ui, AWindowThatGrowsWhileShownStaysOnItsScreen)
{
    windows.define<frmExample>("frmExample", [] {});
    Window& window = open("frmExample");
    auto* note = label("Short");
    window.layout()->addWidget(note);
    QCoreApplication::processEvents();
    const QRect room = window.screen()->availableGeometry();
    window.move(room.right() - window.frameGeometry().width() - 10, room.top() + 10);
    QCoreApplication::processEvents();

    note->setMinimumWidth(room.width() * 2 / 3);
    QCoreApplication::processEvents();
    EXPECT_GT(window.width(), room.width() * 2 / 3);
    EXPECT_TRUE(room.contains(window.frameGeometry()));
}

TEST_F(Ui, AClosedWindowGivesTheKeyboardBackToTheMainWindow)
{
    QWidget main;
    windows.setMainWindow(&main);
    activate(main);
    windows.define<frmExample>("frmExample", [] {});
    Window& window = open("frmExample");
    activate(window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    window.close();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &main);
}

TEST_F(Ui, AGridMovesWithItsRecordsAndStoresOnlyWhatFits)
{
    RecordView& codes = state.records(CodeSetId::RBRVS);
    DataGrid grid("dbg", codes, prompts);
    grid.setColumns(
        {{"CODEMOD", "Code"}, {.field = "S1", .caption = "Own", .format = "###,##0.00;;", .locked = false}});
    activate(grid);
    clickCell(grid, 2, 1);
    EXPECT_EQ(codes.position(), 2);
    ASSERT_TRUE(codes.findFirst(holdsCode("CODEMOD", "99213")));
    EXPECT_EQ(grid.currentIndex().row(), codes.position());

    const auto enter = [&](const QString& text) {
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), text);
        grid.commitEdit();
        settle();
    };
    enter("1050.5");
    EXPECT_EQ(cellText(grid, codes.position(), 1), "1,050.50");
    enter("1.2.3");
    EXPECT_EQ(prompts.takeTexts(), QStringList{"That isn't a number!"});
    EXPECT_EQ(cell("99213", "S1"), 1050.5);
    enter("");
    EXPECT_EQ(cell("99213", "S1"), Value());
}

TEST_F(Ui, ABoxCutsAPasteToWhatFitsAsStoredInWholeCharactersAtAboutItsOwnCost)
{
    // 15 characters in capitals, in which "ß" becomes "SS"; `worked` counts the characters put into capitals.
    QLineEdit box;
    qsizetype worked = 0;
    limitLength(box, 15, {.stored = [&worked](const QString& text) {
                    worked += text.size();
                    return text.toUpper();
                }});
    activate(box);
    const QString sharpS(QChar(0xDF));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString longest(32'767, 'a');
    const struct {
        QString before;
        int cursor;
        QString pasted;
        QString kept;
    } cases[] = {{"", 0, longest, QString(15, 'a')},
                 {"", 0, sharpS.repeated(32'767), sharpS.repeated(7)},
                 {"abcdef", 3, longest, "abc" + QString(9, 'a') + "def"},
                 {QString(13, 'x'), 13, emoji + emoji, QString(13, 'x') + emoji},
                 {sharpS.repeated(6), 6, "ab" + sharpS, sharpS.repeated(6) + "ab"}};
    for (const auto& [before, cursor, pasted, kept] : cases) {
        SCOPED_TRACE(testing::Message() << pasted.size() << " units pasted after " << cursor);
        box.setText(before);
        box.setCursorPosition(cursor);
        QApplication::clipboard()->setText(pasted);
        worked = 0;
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), kept);
        EXPECT_EQ(box.cursorPosition(), kept.size() - before.size() + cursor);
        EXPECT_LE(worked, 20 * (before.size() + pasted.size()));
    }
}

TEST_F(Ui, TheOpenDialogTakesAnyTypedFileThatExistsAndListsWhatATypedPatternMatches)
{
    // What the listing shows under the type chosen is only what is offered to the mouse; folders show under
    // every type and pattern.
    ScratchFolder folder;
    QDir(folder.path()).mkdir("prior");
    for (const QString name : {"fees.dbf", "fees.xls", "rates.wk1", "prior/old.csv"})
        folder.write(name, "x");
    const struct {
        QString typed;
        bool lit;
        QString taken; ///< Empty when the dialog stays open.
        QStringList listed;
    } cases[] = {{"fees.dbf", true, folder.file("fees.dbf"), {}},
                 {folder.file("prior/old.csv"), true, folder.file("prior/old.csv"), {}},
                 {"fees.xls", true, folder.file("fees.xls"), {}},
                 {"gone.dbf", false, "", {"fees.xls"}},
                 {"prior", true, "", {}},
                 {"*.dbf", true, "", {"fees.dbf", "prior"}},
                 {"*.DBF", true, "", {"fees.dbf", "prior"}},
                 {"*", true, "", {"fees.dbf", "fees.xls", "prior", "rates.wk1"}},
                 {"f?es.*", true, "", {"fees.dbf", "fees.xls", "prior"}},
                 {folder.file("prior/*.csv"), true, "", {"old.csv"}}};
    for (const auto& [typed, lit, taken, listed] : cases) {
        SCOPED_TRACE(typed.toStdString());
        QStringList shown;
        bool wasLit = false;
        const WhenShown dialog("QFileDialog", [&](QWidget& window) {
            type(window, "fileNameEdit", typed);
            wasLit =
                control<QDialogButtonBox>(window, "buttonBox").button(QDialogButtonBox::Open)->isEnabled();
            if (!wasLit)
                return;
            QTest::keyClick(&control(window, "fileNameEdit"), Qt::Key_Return);
            settle();
            if (!window.isVisible())
                return;
            const auto& list = control<QListView>(window, "listView");
            const auto listing = [&] {
                QStringList names;
                for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row)
                    names += list.model()->index(row, 0, list.rootIndex()).data().toString();
                names.sort();
                return names;
            };
            EXPECT_TRUE(QTest::qWaitFor([&] { return listing() == listed; }));
            shown = listing();
        });
        DialogPrompts dialogs;
        const auto chosen = dialogs.chooseFileToOpen(
            {.title = "Open", .folder = folder.path(), .filters = {"Excel 4.0 (*.xls)", "Access (*.mdb)"}});
        EXPECT_EQ(wasLit, lit);
        EXPECT_EQ(chosen ? chosen->path : "", taken);
        if (!taken.isEmpty() || !lit)
            continue;
        EXPECT_EQ(shown, listed);
    }
}

TEST_F(Ui, TheFileChooserTellsAFilesKindByItsNameAndOpensNoFile)
{
    // Some files keep their reader waiting for ever, as in /proc: the chooser must not read one to tell its
    // kind.
    ScratchFolder folder;
    const QStringList names{"letter", "memo", "fees.pdf"};
    folder.write("letter", "%PDF-1.4\n");
    folder.write("memo", "Plain words.\n");
    folder.write("fees.pdf", "Plain words.\n");
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, folder.path().toLocal8Bit().constData(), IN_OPEN | IN_ACCESS), 0);

    QStringList kinds;
    const WhenShown shown("QFileDialog", [&](QWidget& dialog) {
        const auto& files = *dialog.findChild<QFileSystemModel*>();
        const auto kindOf = [&](const QString& name) {
            return files.index(folder.file(name), 2).data().toString();
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return std::ranges::none_of(names, [&](auto& name) { return kindOf(name).isEmpty(); }); }));
        for (const QString& name : names)
            kinds += kindOf(name);
    });
    DialogPrompts dialogs;
    EXPECT_EQ(dialogs.chooseFileToSave({.title = "Save", .folder = folder.path()}), std::nullopt);

    const QMimeDatabase mime;
    const QString unknown = mime.mimeTypeForName("application/octet-stream").comment();
    EXPECT_EQ(kinds, (QStringList{unknown, unknown, mime.mimeTypeForName("application/pdf").comment()}));
    QStringList opened;
    alignas(inotify_event) char events[4096];
    for (ssize_t size = 0; (size = read(watcher, events, sizeof events)) > 0;) {
        for (const char* at = events; at < events + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                opened += QString::fromLocal8Bit(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watcher);
    EXPECT_EQ(opened, QStringList());
}

} // namespace
} // namespace velumo
