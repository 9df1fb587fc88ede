#include "app/product.h"
#include "main_window/icons.h"
#include "platform/mapped_file.h"
#include "startup/program.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace velumo {
namespace {

/// Qt ends the program when it reaches no display, with words that suggest reinstalling it; these say what is
/// wrong. Qt's other messages, such as which display it could not reach, are written as Qt writes them.
void toldWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + '\n'), stderr);
        return;
    }
    std::fputs("RBRVS Velumo needs a graphical display, and none could be reached. Start it from a desktop "
               "session, or set DISPLAY to a running X server, such as DISPLAY=:0.\n",
               stderr);
    std::_Exit(EXIT_FAILURE);
}

/// The last handler: what no window has caught is told here, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            // Told later, since the event may have been a repaint.
            QMetaObject::invokeMethod(
                this, [this, reason = Message(error.what())] { prompts.tell(reason); }, Qt::QueuedConnection);
            return true;
        }
    }

    DialogPrompts prompts;
};

} // namespace
} // namespace velumo

int main(int argc, char** argv)
{
    using namespace velumo;

    handleFaultsOfMappedFiles();
    const QtMessageHandler qtHandler = qInstallMessageHandler(toldWithoutDisplay);
    Application application(argc, argv);
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationName(productName);
    QApplication::setWindowIcon(iconOf(Picture::Program));
    QApplication::setQuitOnLastWindowClosed(false);

    Program program(ProgramFolder::standard(), application.prompts);
    bool running = false;
    if (!application.prompts.attempt([&] { running = program.start(); }))
        return EXIT_FAILURE;
    if (!running)
        return EXIT_SUCCESS;
    QObject::connect(&program.mainWindow(), &frmMain::ended, &application, [] { QApplication::exit(); });
    return QApplication::exec();
}
