#include "main_window/commands.h"
#include "main_window/main_window.h"
#include "startup/features.h"
#include "support/gui.h"
#include "support/test_desktop.h"

#include <QAction>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTextBrowser>

namespace velumo {
namespace {

class Help : public TestDesktop, public testing::Test {
protected:
    /// Notes the page that the window's help viewer shows, as "main/20", and closes the viewer.
    QString takePage(const QWidget& window)
    {
        auto& viewer = control(window, "HelpViewer");
        const auto& browser = control<QTextBrowser>(viewer, "page");
        EXPECT_NE(browser.documentTitle(), "");
        QString page = browser.source().path().section('/', -2).remove(".html");
        opened += page;
        delete &viewer;
        return page;
    }

    void openMenuPages(const QWidget& window, const std::vector<MenuItem>& items)
    {
        for (const MenuItem& item : items) {
            openMenuPages(window, item.items);
            if (const auto* page = std::get_if<HelpPage>(&item.command)) {
                Q_EMIT control<QAction>(window, item.name).triggered();
                EXPECT_EQ(
                    takePage(window),
                    QString(page->book == HelpBook::Main ? "main/%1" : "reference/%1").arg(page->context));
            }
        }
    }

    /// Also those that the current view or code hides or disables.
    void pressHelpButtons(const QWidget& window)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            const QString caption = button->text().remove('&');
            if (caption == "Help" || caption == "Details on OPPS") {
                Q_EMIT button->clicked();
                takePage(window);
            }
        }
    }

    QSet<QString> opened;
};

TEST_F(Help, EveryItemAndButtonOpensAPageAndNoLinkIsDead)
{
    defineFeatureWindows(windows);
    frmMain mainWindow(windows.desktop());
    openMenuPages(mainWindow, menuTree());
    pressHelpButtons(mainWindow);
    for (const View view : allViews)
        state.setView(view);
    state.setView(View::RBRVS);
    for (const QString& name : windows.definedNames()) {
        windows.open({name});
        if (const Window* window = windows.find(name))
            pressHelpButtons(*window);
        windows.closeAll();
        // As the Help button of a message would.
        for (const Message& message : std::exchange(prompts.messages, {})) {
            if (message.help != 0) {
                showHelp(&mainWindow, HelpBook::Main, message.help);
                EXPECT_EQ(takePage(mainWindow), QString("main/%1").arg(message.help));
            }
        }
    }

    const QDir books(shippedPath("help"));
    const QByteArray topics = contentOf(books.filePath("main/20.html"));
    static const QRegularExpression link(R"re(href="([^"#]*)(?:#([^"]*))?")re");
    for (QDirIterator pages(books.path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
         pages.hasNext();) {
        const QFileInfo page = pages.nextFileInfo();
        const QString name = books.relativeFilePath(page.filePath()).remove(".html");
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(opened.contains(name));
        EXPECT_TRUE(name == "main/20" || topics.contains((page.fileName() + '"').toUtf8()));
        const QString html = contentOf(page.filePath());
        for (const QRegularExpressionMatch& found : link.globalMatch(html)) {
            const QString target =
                found.capturedLength(1) ? page.dir().filePath(found.captured(1)) : page.filePath();
            ASSERT_TRUE(QFile::exists(target)) << target.toStdString();
            if (found.hasCaptured(2)) {
                EXPECT_THAT(QString(contentOf(target)), HasText("name=\"" + found.captured(2) + '"'));
            }
        }
    }
}

} // namespace
} // namespace velumo
