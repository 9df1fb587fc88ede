#include "formats/excel/biff_writer.h"

#include "formats/excel/biff.h"
#include "formats/records.h"
#include "formats/text/encoding.h"

#include <algorithm>

namespace velumo::biff {
namespace {

// Excel expects four fonts, and fifteen style formats before the plain cell format that all our cells use.
constexpr int fontCount = 4;
constexpr quint16 cellXf = 15;

constexpr QByteArrayView fontName = "Arial";
constexpr quint16 fontHeight = 200; ///< In twentieths of a point.
constexpr quint16 automaticColour = 0x7FFF;
constexpr quint8 alignedAtBottom = 0x20;
/// Grid lines, headings, zeros and outline symbols are shown, and the grid has its usual colour.
constexpr quint16 usualWindow = 0x00B6;
constexpr qsizetype largestRecord8 = 8224;

/// Every format is locked; a style has no parent, and the cell format's is the first style.
quint16 xfKind(int index)
{
    return index == cellXf ? 0x0001 : 0xFFF5;
}

void addEof(QByteArray& out)
{
    const RecordBuilder withoutBody(out, Eof);
}

void addNormalStyle(QByteArray& out)
{
    constexpr quint16 builtIn = 0x8000;
    RecordBuilder(out, Style).u16(builtIn).u8(0).u8(0xFF);
}

RecordBuilder addCell(QByteArray& out, RecordType type, const Sheet::Cell& cell)
{
    return RecordBuilder(out, type).u16(cell.row).u16(cell.column).u16(cellXf);
}

void addFormats4(QByteArray& out)
{
    constexpr QByteArrayView general = "General";
    constexpr quint16 systemColours = 0xCE00;

    for (int i = 0; i < fontCount; ++i)
        RecordBuilder(out, Font4)
            .u16(fontHeight)
            .u16(0)
            .u16(automaticColour)
            .u8(fontName.size())
            .bytes(fontName);
    RecordBuilder(out, Format4).u16(0).u8(general.size()).bytes(general);
    for (int i = 0; i <= cellXf; ++i) {
        RecordBuilder xf(out, Xf4);
        xf.u8(0).u8(0).u16(xfKind(i));                          // Font, number format, kind.
        xf.u8(alignedAtBottom).u8(0).u16(systemColours).u32(0); // No fill and no borders.
    }
    addNormalStyle(out);
}

void addFormats8(QByteArray& out)
{
    constexpr quint16 normalWeight = 400;
    constexpr quint16 systemColours = 0x20C0;

    for (int i = 0; i < fontCount; ++i) {
        RecordBuilder font(out, Font);
        font.u16(fontHeight).u16(0).u16(automaticColour).u16(normalWeight);
        font.u16(0).u32(0); // Not raised or underlined; no family or character set.
        font.u8(fontName.size()).u8(0).bytes(fontName);
    }
    for (int i = 0; i <= cellXf; ++i) {
        RecordBuilder xf(out, Xf);
        xf.u16(0).u16(0).u16(xfKind(i));                          // Font, number format, kind.
        xf.u32(alignedAtBottom).u32(0).u32(0).u16(systemColours); // No borders and no fill.
    }
    addNormalStyle(out);
}

void addBof8(QByteArray& out, Substream substream)
{
    // The build and year of Excel 97, no history, and the lowest version that can read the file.
    RecordBuilder(out, Bof).u16(version8).u16(substream).u16(0x0DBB).u16(1996).u32(0).u32(6);
}

void addWorkbookWindow8(QByteArray& out)
{
    constexpr quint16 scrollBarsAndTabs = 0x0038;

    RecordBuilder window(out, Window1);
    window.u16(0).u16(0).u16(16000).u16(10000).u16(scrollBarsAndTabs); // Position and size, in twips.
    window.u16(0).u16(0).u16(1).u16(600); // The first sheet is active, shown and selected; the tabs' width.
}

/// Adds a string's flags and characters, one byte each where that is enough.
void addCharacters8(RecordBuilder& record, const QString& text)
{
    if (std::ranges::all_of(text, [](QChar character) { return character.unicode() <= 0xFF; })) {
        record.u8(0).bytes(text.toLatin1());
        return;
    }
    record.u8(Wide);
    for (const QChar character : wellFormed(text))
        record.u16(character.unicode());
}

/// Our texts are short, so a record can always end between two of them.
void addSharedStrings8(QByteArray& out, const Sheet& sheet)
{
    RecordBuilder record(out, SharedStrings);
    record.u32(std::ranges::count(sheet.cells, true, &Sheet::Cell::isText)).u32(sheet.texts.size());
    for (const QString& text : sheet.texts) {
        if (record.size() + 3 + 2 * text.size() > largestRecord8)
            record = RecordBuilder(out, Continue);
        addCharacters8(record.u16(text.size()), text);
    }
}

void addGlobals8(QByteArray& out, const Sheet& sheet, const QString& sheetName)
{
    constexpr quint16 utf16 = 1200;

    addBof8(out, Globals);
    RecordBuilder(out, CodePage).u16(utf16);
    addWorkbookWindow8(out);
    addFormats8(out);

    RecordBuilder boundSheet(out, BoundSheet);
    const qsizetype sheetPositionField = out.size();
    addCharacters8(boundSheet.u32(0).u16(0).u8(sheetName.size()), sheetName);

    addSharedStrings8(out, sheet);
    addEof(out);
    qToLittleEndian<quint32>(out.size(), out.data() + sheetPositionField);
}

} // namespace

QByteArray worksheet4(const Sheet& sheet)
{
    QByteArray out;
    RecordBuilder(out, Bof4).u16(0).u16(Worksheet).u16(0);
    RecordBuilder(out, CodePage).u16(1252);
    addFormats4(out);
    RecordBuilder(out, Dimensions).u16(0).u16(sheet.rowCount).u16(0).u16(sheet.columnCount).u16(0);
    for (const Sheet::Cell& cell : sheet.cells) {
        if (cell.isText) {
            const QByteArray text = toWindows1252(sheet.texts.at(cell.text));
            addCell(out, Label, cell).u16(text.size()).bytes(text);
        } else {
            addCell(out, Number, cell).real(cell.number);
        }
    }
    RecordBuilder(out, Window2).u16(usualWindow).u16(0).u16(0).u32(0);
    addEof(out);
    return out;
}

QByteArray workbook8(const Sheet& sheet, const QString& sheetName)
{
    constexpr quint16 selectedAndActive = 0x0600;
    constexpr quint16 usualGridColour = 0x0040;

    QByteArray out;
    addGlobals8(out, sheet, sheetName);
    addBof8(out, Worksheet);
    RecordBuilder(out, Dimensions).u32(0).u32(sheet.rowCount).u16(0).u16(sheet.columnCount).u16(0);
    for (const Sheet::Cell& cell : sheet.cells) {
        if (cell.isText)
            addCell(out, SharedLabel, cell).u32(cell.text);
        else
            addCell(out, Number, cell).real(cell.number);
    }
    RecordBuilder(out, Window2)
        .u16(usualWindow | selectedAndActive)
        .u32(0)
        .u32(usualGridColour)
        .u32(0)
        .u32(0);
    addEof(out);
    return out;
}

} // namespace velumo::biff
