#include "support/printed_pages.h"

#include "support/gui.h"
#include "support/testing.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velumo {

QList<QStringList> pagesOf(const QString& pdf)
{
    QList<QStringList> pages;
    for (const QString& page : outputOf("pdftotext", {"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts)) {
        QStringList& lines = pages.emplace_back();
        for (const QString& line : page.split('\n', Qt::SkipEmptyParts))
            lines += line.simplified();
    }
    return pages;
}

QList<QStringList> printedFrom(const QWidget& window)
{
    const ScratchFolder folder;
    const QString pdf = folder.file("report.pdf");
    const WhenShown shown("reportPreview", [&pdf](QWidget& dialog) {
        auto& preview = dynamic_cast<QPrintPreviewDialog&>(dialog);
        preview.printer()->setOutputFileName(pdf);
        Q_EMIT preview.paintRequested(preview.printer());
    });
    click(window, "print");
    return pagesOf(pdf);
}

} // namespace velumo
