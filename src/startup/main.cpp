#include "app/product.h"
#include "main_window/icons.h"
#include "startup/program.h"

#include <QApplication>

namespace velumo {
namespace {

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

    Application application(argc, argv);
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
