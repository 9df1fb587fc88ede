#include "support/gui.h"
#include "support/test_desktop.h"
#include "ui/data_grid.h"
#include "ui/progress_window.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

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

} // namespace
} // namespace velumo
