#include "ui/help_viewer.h"

#include "app/product.h"
#include "platform/error.h"
#include "platform/program_folder.h"
#include "ui/controls.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>

namespace velumo {
namespace {

QDialog* makeViewer(QWidget* owner)
{
    auto* viewer = named<QDialog>(helpViewerName, owner);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(productName + " Help");

    auto* page = named<QTextBrowser>("page");
    page->setOpenExternalLinks(true);
    page->document()->setDocumentMargin(pixels(180));
    auto* back = named<QPushButton>("back", "&Back");
    auto* close = named<QPushButton>("close", "&Close");
    back->setEnabled(false);
    QObject::connect(page, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    QObject::connect(back, &QPushButton::clicked, page, &QTextBrowser::backward);
    QObject::connect(close, &QPushButton::clicked, viewer, &QDialog::close);
    // Where no window manager hands the keyboard on, the window that asked for help gets it back.
    QObject::connect(viewer, &QDialog::finished, owner, [viewer, owner] {
        const QWidget* active = QApplication::activeWindow();
        if ((active == nullptr || active == viewer) && owner->isVisible())
            owner->window()->activateWindow();
    });

    viewer->setLayout(column({page, row({back, gap, close})}));
    viewer->resize(pixels(8400), pixels(7200));
    return viewer;
}

} // namespace

void showHelp(QWidget* owner, HelpBook book, int context)
{
    const QString path = shippedPath(
        QString("help/%1/%2.html").arg(book == HelpBook::Main ? "main" : "reference").arg(context));
    if (!QFile::exists(path))
        throw FileError(path, "This help page is missing.");

    auto* viewer = owner->findChild<QDialog*>(helpViewerName, Qt::FindDirectChildrenOnly);
    if (!viewer || !viewer->isVisible())
        viewer = makeViewer(owner);
    viewer->findChild<QTextBrowser*>()->setSource(QUrl::fromLocalFile(path));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace velumo
