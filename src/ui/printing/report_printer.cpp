#include "ui/printing/report_printer.h"

#include "ui/busy.h"
#include "ui/printing/report_pages.h"
#include "ui/window.h"

#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace velumo {
namespace {

constexpr double pointsPerInch = 72;
constexpr double marginInches = 0.5;
/// The paper is turned rather than the type made smaller than this.
constexpr double smallestPortraitScale = 0.88;

QSizeF printableSize(const QPrinter& printer)
{
    return printer.pageLayout().paintRect(QPageLayout::Point).size() * unitsPerPoint;
}

/// Qt does not notice when the disk fills up under a PDF file.
bool isWholePdf(const QString& path)
{
    constexpr qint64 tailLength = 16;
    QFile file(path);
    return file.open(QFile::ReadOnly) && file.seek(std::max<qint64>(file.size() - tailLength, 0)) &&
           file.read(tailLength).contains("%%EOF");
}

[[noreturn]] void throwNotPrinted(const QPrinter& printer)
{
    if (printer.outputFileName().isEmpty())
        throw Error("The report could not be printed.");
    throw FileError(printer.outputFileName(), "The report could not be written.");
}

} // namespace

ReportPrinter::ReportPrinter(Report report) : report_(std::move(report)), needs_(measureColumns(report_)) {}

void ReportPrinter::setUp(QPrinter& printer) const
{
    // The print dialog offers this as the name of a PDF file.
    printer.setDocName(QString(report_.title).replace('/', '-'));
    // A real printer knows its own paper.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins({marginInches, marginInches, marginInches, marginInches}, QPageLayout::Inch);
    if (comfortableWidth(needs_) * smallestPortraitScale > printableSize(printer).width())
        printer.setPageOrientation(QPageLayout::Landscape);
}

void ReportPrinter::print(QPrinter& printer) const
{
    const ReportPages pages(report_, needs_, printableSize(printer));
    const QPageRanges range = printer.pageRanges();
    std::vector<int> chosen;
    for (int page = 0; page < pages.count(); ++page) {
        if (range.isEmpty() || range.contains(page + 1))
            chosen.push_back(page);
    }
    if (chosen.empty())
        throw Error(QString("The report ends with page %1.").arg(pages.count()));

    QPainter painter;
    if (!painter.begin(&printer))
        throwNotPrinted(printer);
    // The preview draws through the same printer, but with an engine of its own.
    const bool writesFile =
        painter.paintEngine()->type() == QPaintEngine::Pdf && QFileInfo(printer.outputFileName()).isFile();
    const double dotsPerUnit = printer.resolution() / pointsPerInch / unitsPerPoint;
    painter.scale(dotsPerUnit, dotsPerUnit);
    for (const int page : chosen) {
        if (page != chosen.front() && !printer.newPage())
            throwNotPrinted(printer);
        pages.paint(painter, page);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        (writesFile && !isWholePdf(printer.outputFileName())))
        throwNotPrinted(printer);
}

void previewReport(QWidget* owner, Prompts& prompts, const std::function<Report()>& makeReport)
{
    const BusyCursor busy;
    Report report = makeReport();
    if (report.rows.empty())
        throw Error("There are no codes to print.");
    const ReportPrinter pages(std::move(report));
    QPrinter printer(QPrinter::HighResolution);
    pages.setUp(printer);

    QPrintPreviewDialog preview(&printer, owner);
    preview.setObjectName("reportPreview");
    preview.resize(preview.screen()->availableSize() * 0.85);
    connectGuarded(prompts, &preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        const BusyCursor drawing;
        pages.print(*target);
    });
    const BusyPause pause;
    preview.exec();
}

} // namespace velumo
