#include "formats/excel/workbook_writer.h"

#include "formats/excel/compound_file.h"
#include "formats/sheet.h"
#include "formats/text/encoding.h"
#include "platform/error.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velumo {
namespace {

constexpr int mostRows4 = 16'384;
constexpr int mostRows8 = 65'536;
constexpr int longestText = 255;

/// An Excel 4.0 sheet goes by its file's name, so other programs look for the later format's sheet under it
/// too.
QString sheetNameFor(const QString& path)
{
    constexpr int longestName = 31;
    static const QRegularExpression forbidden(R"([\[\]:*?/\\'\x00-\x1F\x{10000}-\x{10FFFF}])");

    const QString name = cutText(QFileInfo(path).baseName().replace(forbidden, "_"), longestName);
    return name.isEmpty() ? "Sheet1" : name;
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path, const QStringList& headings) : file_(path)
{
    if (headings.size() > mostSheetColumns)
        fail(QString("An Excel sheet holds at most %1 columns.").arg(mostSheetColumns));
    sheet_.columnCount = static_cast<int>(headings.size());
    for (int column = 0; column < sheet_.columnCount; ++column) {
        placements_.push_back({column, placements_.size()});
        addCell(column, headings[column]);
    }
    sheet_.rowCount = 1;
}

WorkbookWriter::WorkbookWriter(const QString& path, const QStringList& headings, const QStringList& names)
    : WorkbookWriter(path, headings)
{
    placements_.clear();
    for (const QString& name : names) {
        const auto heading = std::ranges::find_if(
            headings, [&](const QString& text) { return text.compare(name, Qt::CaseInsensitive) == 0; });
        if (heading == headings.end())
            fail(QString("The template has no column \"%1\".").arg(name));
        placements_.push_back({static_cast<int>(heading - headings.begin()), placements_.size()});
    }
    std::ranges::sort(placements_, {}, &Placement::column);
}

void WorkbookWriter::write(const Row& row)
{
    if (row.size() != placements_.size())
        fail(QString("A row has %1 values for %2 columns.").arg(row.size()).arg(placements_.size()));
    if (sheet_.rowCount == mostRows8)
        fail("An Excel sheet holds at most 65,536 rows. Export fewer rows, or choose another kind of file.");
    for (const Placement& placement : placements_)
        addCell(placement.column, row[placement.value]);
    ++sheet_.rowCount;
}

void WorkbookWriter::finish()
{
    if (sheet_.rowCount <= mostRows4)
        file_.write(biff::worksheet4(sheet_));
    else
        file_.write(makeCompoundFile("Workbook", biff::workbook8(sheet_, sheetNameFor(file_.target()))));
    file_.commit();
}

void WorkbookWriter::addCell(int column, const Value& value)
{
    if (value.isNull())
        return;
    biff::Sheet::Cell cell{.row = static_cast<quint16>(sheet_.rowCount),
                           .column = static_cast<quint8>(column),
                           .isText = value.isText()};
    if (cell.isText)
        cell.text = textIndex(column, value.text());
    else
        cell.number = value.number().value_or(0);
    if (!std::isfinite(cell.number))
        failAt(column, "is not a finite number");
    sheet_.cells.push_back(cell);
}

quint32 WorkbookWriter::textIndex(int column, const QString& text)
{
    if (const auto known = textIndexes_.constFind(text); known != textIndexes_.constEnd())
        return *known;
    if (text.size() > longestText)
        failAt(column, QString("is longer than the %1 characters that a cell holds").arg(longestText));
    sheet_.texts << text;
    return *textIndexes_.insert(text, static_cast<quint32>(sheet_.texts.size() - 1));
}

void WorkbookWriter::fail(const QString& reason) const
{
    throw FileError(file_.target(), reason);
}

void WorkbookWriter::failAt(int column, const QString& reason) const
{
    fail(QString("The value in row %1, column %2 %3.").arg(sheet_.rowCount + 1).arg(column + 1).arg(reason));
}

} // namespace velumo
