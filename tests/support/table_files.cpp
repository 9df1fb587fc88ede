#include "support/table_files.h"

#include "formats/access/access_writer.h"
#include "formats/access/jet_format.h"
#include "formats/excel/biff.h"
#include "formats/excel/compound_file.h"
#include "formats/records.h"
#include "formats/text/encoding.h"
#include "support/testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <span>

namespace velumo {
namespace {

// xlwt stores no result with a formula, so one is put into the record that it makes.
constexpr auto workbookScript = R"(
import json, struct, sys, xlwt

class Calculated(xlwt.Cell.FormulaCell):
    def get_biff_data(self):
        record = super().get_biff_data()
        if not isinstance(self.result, str):
            return record[:10] + struct.pack('<d', self.result) + record[18:]
        text = xlwt.UnicodeUtils.upack2(self.result)
        return record[:10] + bytes(6) + b'\xff\xff' + record[18:] + struct.pack('<HH', 0x207, len(text)) + text

job = json.load(open(sys.argv[1]))
book = xlwt.Workbook()
book.add_sheet('Notes').write(0, 0, 'Not this sheet')
sheet = book.add_sheet('Fees')
book.set_active_sheet(1)
styles = {int(c): xlwt.easyxf(num_format_str=f) for c, f in job['formats'].items()}
for r, row in enumerate(job['rows']):
    for c, value in enumerate(row):
        style = styles.get(c, xlwt.Style.default_style) if r > 0 else xlwt.Style.default_style
        if isinstance(value, str) and value.startswith('=') and r > 0 and c in job['formulas']:
            sheet.write(r, c, xlwt.Formula(value[1:]), style)
        elif value is not None and r > 0 and c in job['formulas']:
            source = '"%s"' % value.replace('"', '""') if isinstance(value, str) else '%r*1' % value
            cell = Calculated(r, c, book.add_style(style), xlwt.Formula(source))
            cell.result = value
            sheet.row(r).insert_cell(c, cell)
        elif value is not None:
            sheet.write(r, c, value, style)
book.save(sys.argv[2])
)";

template <typename T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QJsonArray jsonOf(const Row& row)
{
    QJsonArray cells;
    for (const Value& value : row) {
        if (value.isNumber())
            cells.append(*value.number());
        else
            cells.append(value.isText() ? QJsonValue(value.text()) : QJsonValue());
    }
    return cells;
}

void addLotusCell(QByteArray& file, int row, int column, const Value& value)
{
    const auto cell = [&](quint16 type) { return RecordBuilder(file, type).u8(0xFF).u16(column).u16(row); };
    if (value.isText())
        cell(0x0F).u8('\'').bytes(toWindows1252(value.text())).u8(0);
    else if (value.isInteger() && std::abs(value.integer()) < 0x8000)
        cell(0x0D).u16(value.integer());
    else if (value.isNumber())
        cell(0x0E).real(*value.number());
}

} // namespace

QByteArray dbaseFile(const Rows& table)
{
    const auto rows = std::span(table).subspan(1);
    QByteArray fields;
    QByteArray deleted = "*";
    QByteArrayList records(std::ssize(rows), " ");
    for (size_t column = 0; column < table.front().size(); ++column) {
        const bool isText = std::ranges::any_of(rows, [&](const Row& row) { return row[column].isText(); });
        const char width = isText ? 40 : 19;
        fields += table.front()[column].text().toLatin1().leftJustified(11, '\0') + (isText ? 'C' : 'N') +
                  QByteArray(4, '\0') + width + char(isText ? 0 : 4) + QByteArray(14, '\0');
        deleted += QByteArray(5, '9').leftJustified(width);
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QByteArray text = toWindows1252(rows[i][column].text());
            records[i] +=
                isText ? text.leftJustified(width, ' ', true) : text.rightJustified(width, ' ', true);
        }
    }
    const QByteArray header = "\x03\x7D\x01\x01" + littleEndian<quint32>(records.size() + 1) +
                              littleEndian<quint16>(32 + fields.size() + 1) +
                              littleEndian<quint16>(deleted.size());
    return header.leftJustified(32, '\0') + fields + '\r' + deleted + records.join() + '\x1A';
}

QByteArray dbaseFileOfLetters(qsizetype records)
{
    const QByteArray field =
        QByteArray("CODE").leftJustified(11, '\0') + 'C' + QByteArray(4, '\0') + '\1' + QByteArray(15, '\0');
    const QByteArray header = "\x03\x7D\x01\x01" + littleEndian<quint32>(static_cast<quint32>(records)) +
                              littleEndian<quint16>(32 + field.size() + 1) + littleEndian<quint16>(2);
    return header.leftJustified(32, '\0') + field + '\r' + QByteArray(" 1").repeated(records) + '\x1A';
}

QByteArray lotusFile(const Rows& table)
{
    const int width = static_cast<int>(table.front().size());
    QByteArray file;
    RecordBuilder(file, 0x00).u16(0x0406);
    RecordBuilder(file, 0x06).u16(0).u16(0).u16(width - 1).u16(table.size() - 1);
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < std::ssize(table); ++row)
            addLotusCell(file, row, column, table[row][column]);
    }
    return file + littleEndian<quint32>(0x01);
}

QByteArray foreignWorkbookFile(const Rows& table, const std::vector<int>& formulaColumns,
                               const std::map<int, QString>& numberFormats)
{
    QJsonArray rows;
    for (const Row& row : table)
        rows.append(jsonOf(row));
    QJsonObject formats;
    for (const auto& [column, format] : numberFormats)
        formats.insert(QString::number(column), format);
    const QJsonObject job{{"rows", rows},
                          {"formulas", jsonOf(Row(formulaColumns.begin(), formulaColumns.end()))},
                          {"formats", formats}};
    const ScratchFolder folder;
    outputOfPython(workbookScript,
                   {folder.write("job.json", QJsonDocument(job).toJson()), folder.file("book.xls")});
    return contentOf(folder.file("book.xls"));
}

QByteArray workbookOfNumberFormats(const QStringList& numberFormats, int cellFormats, int count)
{
    constexpr quint16 formatIndex = 164;
    constexpr qsizetype mostInRecord = 8224;
    constexpr int cellsInRow = 200;
    constexpr quint32 rk12345 = 12345 << 2 | 2; // A whole number.
    const QByteArray eof("\x0A\0\0\0", 4);

    QByteArray globals;
    RecordBuilder(globals, biff::Bof).u16(biff::version8).u16(biff::Globals).u32(0).u32(0).u32(0);
    RecordBuilder(globals, biff::Window1).bytes(QByteArray(10, '\0')).u16(0).u16(0).u16(1).u16(600);
    // A long pattern goes on in CONTINUE records, each of which says again how wide its characters are.
    for (qsizetype i = 0; i < numberFormats.size(); ++i) {
        const QByteArray pattern = numberFormats[i].toLatin1();
        RecordBuilder format(globals, biff::Format4);
        format.u16(static_cast<quint16>(formatIndex + i)).u16(pattern.size()).u8(0);
        for (qsizetype done = 0; done < pattern.size();) {
            const qsizetype piece =
                std::min(pattern.size() - done, mostInRecord - (done == 0 ? format.size() : 1));
            if (done > 0)
                RecordBuilder(globals, biff::Continue).u8(0).bytes(pattern.sliced(done, piece));
            else
                format.bytes(pattern.first(piece));
            done += piece;
        }
    }
    for (int i = 0; i < cellFormats; ++i) {
        const auto index = static_cast<quint16>(formatIndex + i % numberFormats.size());
        RecordBuilder(globals, biff::Xf).u16(0).u16(index).u16(1).u32(0x20).u32(0).u32(0).u16(0x20C0);
    }
    const QByteArray sheetName = "Fees";
    const qsizetype sheetPosition = globals.size() + 12 + sheetName.size() + eof.size();
    RecordBuilder(globals, biff::BoundSheet)
        .u32(sheetPosition)
        .u16(0)
        .u8(sheetName.size())
        .u8(0)
        .bytes(sheetName);

    QByteArray sheet;
    RecordBuilder(sheet, biff::Bof).u16(biff::version8).u16(biff::Worksheet).u32(0).u32(0).u32(0);
    RecordBuilder(sheet, biff::Label).u16(0).u16(0).u16(0).u16(4).u8(0).bytes("CODE");
    RecordBuilder(sheet, biff::Label).u16(0).u16(1).u16(0).u16(2).u8(0).bytes("S1");
    for (int cell = 0, row = 1; cell < count; ++row) {
        RecordBuilder cells(sheet, biff::MultipleRk);
        cells.u16(row).u16(1);
        const int inRow = std::min(cellsInRow, count - cell);
        for (int column = 1; column <= inRow; ++column)
            cells.u16(cell++ % cellFormats).u32(rk12345);
        cells.u16(inRow);
    }
    return makeCompoundFile("Workbook", globals + eof + sheet + eof);
}

QByteArray workbookOfCellFormats(const QString& numberFormat, int count)
{
    return workbookOfNumberFormats({numberFormat}, count, count);
}

namespace {

/// A page of long values with the given pieces in its rows, the first at its end.
QByteArray longValuePage(const std::vector<QByteArray>& pieces)
{
    using namespace jet;
    QByteArray page(static_cast<qsizetype>(pageSize), '\0');
    page[0] = static_cast<char>(PageType::Data);
    page[1] = 1;
    qToLittleEndian<quint32>(longValueOwner, page.data() + 4);
    qToLittleEndian<quint16>(pieces.size(), page.data() + 12);
    auto end = static_cast<qsizetype>(pageSize);
    for (size_t slot = 0; slot < pieces.size(); ++slot) {
        end -= pieces[slot].size();
        page.replace(end, pieces[slot].size(), pieces[slot]);
        qToLittleEndian<quint16>(end, page.data() + 14 + 2 * slot);
    }
    return page;
}

QByteArray pieceNaming(jet::RowId next, const QByteArray& rest = {})
{
    QByteArray piece(4, '\0');
    qToLittleEndian<quint32>(next, piece.data());
    return piece + rest;
}

/// Makes each memo that a row stores as `held` state 3 bytes instead, in a chain that begins at the place
/// given.
void chainMemos(QByteArray& content, const QByteArray& held, jet::RowId place, int rows)
{
    using namespace jet;
    QByteArray chained(8, '\0');
    qToLittleEndian<quint32>(3, chained.data());
    qToLittleEndian<quint32>(place, chained.data() + 4);
    int changed = 0;
    for (qsizetype at = content.indexOf(held); at >= 0; at = content.indexOf(held, at + held.size())) {
        const qsizetype page = at / pageSize * pageSize;
        if (qFromLittleEndian<quint32>(content.data() + page + 4) != longValueOwner) {
            content.replace(at, chained.size(), chained);
            ++changed;
        }
    }
    if (changed != rows)
        throw Error("The writer no longer stores a memo as it did.");
}

/// The table of accessFileOfMemos with the memos given, one in each row.
QByteArray memoTable(const QStringList& memos)
{
    const ScratchFolder folder;
    const QString path = folder.file("memos.mdb");
    AccessWriter writer(path);
    RowSink& sink = writer.addTable(
        {"Fees", {{"CODE", ColumnType::Text, 8}, {"S1", ColumnType::Double}, {"Note", ColumnType::Memo}}});
    for (int i = 0; i < memos.size(); ++i)
        sink.write({QString::number(10'000 + i), 5, memos[i]});
    writer.commit();
    return contentOf(path);
}

/// Where the rows of a table of the writer state their memos, each stored in a row of its own on a page of
/// long values and all of one length, in the order of the rows.
std::vector<qsizetype> memoFields(const QByteArray& content, qsizetype memoLength)
{
    using namespace jet;
    enum { OffsetMask = 0x1FFF };
    QByteArray held(4, '\0');
    qToLittleEndian<quint32>(longValueInOneRow | (compressionMark.size() + memoLength), held.data());

    // Each row's memos, as the row states them, lie between the row's offset and that of the row before; the
    // writer fills the table's pages one after another, in the order of the rows.
    std::vector<qsizetype> fields;
    for (qsizetype page = 0; page < content.size(); page += pageSize) {
        if (content[page] != static_cast<char>(PageType::Data) ||
            qFromLittleEndian<quint32>(content.data() + page + 4) == longValueOwner)
            continue;
        const auto offset = [&](int slot) {
            return page + (qFromLittleEndian<quint16>(content.data() + page + 14 + 2 * slot) & OffsetMask);
        };
        for (int slot = 0; slot < qFromLittleEndian<quint16>(content.data() + page + 12); ++slot) {
            const qsizetype end = slot == 0 ? page + pageSize : offset(slot - 1);
            for (qsizetype at = content.indexOf(held, offset(slot)); at >= 0 && at < end;
                 at = content.indexOf(held, at + longValueHeaderSize))
                fields.push_back(at);
        }
    }
    return fields;
}

/// Makes the memos of a table of the writer, each stored in a row of its own on a page of long values and all
/// of one length, name those given by `order`: the i-th memo of the rows names memo order[i].
QByteArray dealtMemos(QByteArray content, qsizetype memoLength, const std::vector<int>& order)
{
    using namespace jet;
    const std::vector<qsizetype> fields = memoFields(content, memoLength);
    if (fields.size() != order.size())
        throw Error("The writer no longer stores a memo as it did.");
    std::vector<QByteArray> places;
    for (const qsizetype field : fields)
        places.push_back(content.mid(field + 4, sizeof(RowId)));
    for (size_t memo = 0; memo < fields.size(); ++memo)
        content.replace(fields[memo] + 4, sizeof(RowId), places[order[memo]]);
    return content;
}

/// A table Fees of the writer with as many memo columns, Note0 on, and rows as given, each memo `memo(row,
/// column)`.
QByteArray memoColumnsTable(int rows, int columns, const std::function<QString(int, int)>& memo)
{
    const ScratchFolder folder;
    const QString path = folder.file("memos.mdb");
    AccessWriter writer(path);
    AccessTable table{"Fees", {}};
    for (int column = 0; column < columns; ++column)
        table.columns.push_back({QString("Note%1").arg(column), ColumnType::Memo});
    RowSink& sink = writer.addTable(table);
    Row row(columns);
    for (int i = 0; i < rows; ++i) {
        for (int column = 0; column < columns; ++column)
            row[column] = memo(i, column);
        sink.write(row);
    }
    writer.commit();
    return contentOf(path);
}

} // namespace

QByteArray accessFileOfMemos(int rows, const QString& memo)
{
    return memoTable(QStringList(rows, memo));
}

QByteArray accessFileOfDealtMemos(const QStringList& memos, const std::vector<int>& order)
{
    return dealtMemos(memoTable(memos), memos.front().size(), order);
}

QByteArray accessFileOfShortMemos(int rows, int columns, bool dealt)
{
    constexpr int letters = 63;
    const QByteArray content = memoColumnsTable(rows, columns, [&](int i, int column) {
        return QString("Note %1 of %2 ").arg(column).arg(i).leftJustified(letters, u'x');
    });
    std::vector<int> order(static_cast<size_t>(rows) * columns);
    std::iota(order.begin(), order.end(), 0);
    if (dealt)
        std::ranges::shuffle(order, std::mt19937(1));
    return dealtMemos(content, letters, order);
}

QByteArray accessFileOfLinkedMemos(int rows, int columns, int earlier)
{
    using namespace jet;
    enum { OffsetMask = 0x1FFF };
    constexpr int letters = 63;
    QByteArray content = memoColumnsTable(rows, columns, [&](int i, int column) {
        return QString("Note %1 of %2 ").arg(column).arg(i).leftJustified(letters, u'x');
    });
    const std::vector<qsizetype> fields = memoFields(content, letters);
    if (fields.size() != static_cast<size_t>(rows) * columns)
        throw Error("The writer no longer stores a memo as it did.");
    const qsizetype pieceSize = compressionMark.size() + letters;
    for (size_t memo = 0; memo < fields.size(); ++memo) {
        // Its piece begins with the place of the one before, and its length takes in that many more.
        const auto place = qFromLittleEndian<RowId>(content.data() + fields[memo] + 4);
        const qsizetype page = qsizetype{place >> 8} * pageSize;
        const qsizetype piece =
            page + (qFromLittleEndian<quint16>(content.data() + page + 14 + 2 * (place & 0xFF)) & OffsetMask);
        const RowId before = memo == 0 ? 0 : qFromLittleEndian<RowId>(content.data() + fields[memo - 1] + 4);
        qToLittleEndian<RowId>(before, content.data() + piece);
        const auto length = static_cast<quint32>((pieceSize - 4) * (1 + std::min<size_t>(memo, earlier)));
        qToLittleEndian<quint32>(length, content.data() + fields[memo]);
    }
    return content;
}

QByteArray accessFileOfPackedMemos(const std::vector<int>& order)
{
    using namespace jet;
    constexpr int columns = 240;
    constexpr int piecesInPage = 255;
    const QByteArray compressed(compressionMark.data(), compressionMark.size());
    QByteArray content = memoColumnsTable(static_cast<int>(order.size() / columns), columns,
                                          [](int, int) { return QString("x"); });

    const auto firstPage = static_cast<PageNumber>(content.size() / pageSize);
    for (size_t first = 0; first < order.size(); first += piecesInPage) {
        std::vector<QByteArray> pieces;
        for (size_t memo = first; memo < std::min(first + piecesInPage, order.size()); ++memo)
            pieces.push_back(compressed + QByteArray::number(static_cast<int>(memo)).rightJustified(7, '0'));
        content += longValuePage(pieces);
    }
    // The writer holds a memo of one letter in its row, in the order of the columns.
    QByteArray held(longValueHeaderSize, '\0');
    qToLittleEndian<quint32>(longValueInline | 2, held.data());
    held += QByteArray("x\0", 2);
    QByteArray named(longValueHeaderSize, '\0');
    qToLittleEndian<quint32>(longValueInOneRow | (compressed.size() + 7), named.data());
    size_t memo = 0;
    for (qsizetype at = content.indexOf(held); at >= 0 && memo < order.size();
         at = content.indexOf(held, at + held.size()), ++memo) {
        const auto piece = static_cast<size_t>(order[memo]);
        qToLittleEndian<quint32>(rowId(firstPage + piece / piecesInPage, piece % piecesInPage),
                                 named.data() + 4);
        content.replace(at, named.size(), named);
    }
    if (memo != order.size())
        throw Error("The writer no longer stores a memo as it did.");
    return content;
}

QByteArray accessFileOfMemoChain(int rows, int pieces)
{
    using namespace jet;
    constexpr int slotsInPage = 256;
    const QByteArray compressed(compressionMark.data(), compressionMark.size());
    const QString text = "the memo of a row";
    QByteArray content = accessFileOfMemos(rows, text);

    // Pages of long values after the last, each with as many rows as a page may have.
    const auto firstPage = static_cast<PageNumber>(content.size() / pageSize);
    const auto placeOf = [&](int piece) {
        return (firstPage + piece / slotsInPage) << 8 | piece % slotsInPage;
    };
    for (int first = 0; first < pieces; first += slotsInPage) {
        std::vector<QByteArray> page;
        for (int piece = first; piece < std::min(first + slotsInPage, pieces); ++piece)
            page.push_back(piece + 1 == pieces ? pieceNaming(0, compressed + 'x')
                                               : pieceNaming(placeOf(piece + 1)));
        content += longValuePage(page);
    }

    // The memos, each held whole in its row, as the writer stores a short one, become the chain's.
    QByteArray held(longValueHeaderSize, '\0');
    qToLittleEndian<quint32>(longValueInline | (compressed.size() + text.size()), held.data());
    chainMemos(content, held + compressed + text.toLatin1(), placeOf(0), rows);
    return content;
}

QByteArray accessFileOfMemoSpread(int rows, int pages, int piecesInPage)
{
    using namespace jet;
    const QByteArray compressed(compressionMark.data(), compressionMark.size());
    const QString text(200, 'x');
    QByteArray content = accessFileOfMemos(rows, text);

    // Piece j lies on page j modulo the count after the last, so that each step leaves the page of the last.
    const auto firstPage = static_cast<PageNumber>(content.size() / pageSize);
    const int pieces = pages * piecesInPage;
    const auto placeOf = [&](int piece) { return rowId(firstPage + piece % pages, piece / pages); };
    for (int page = 0; page < pages; ++page) {
        std::vector<QByteArray> slots;
        for (int slot = 0; slot < piecesInPage; ++slot) {
            const int next = slot * pages + page + 1;
            slots.push_back(pieceNaming(next < pieces ? placeOf(next) : rowId(firstPage + pages, 0)));
        }
        content += longValuePage(slots);
    }
    content += longValuePage({pieceNaming(0, compressed + 'x')});

    // The writer stores such a memo in a row of its own, named beside its length.
    QByteArray held(4, '\0');
    qToLittleEndian<quint32>(longValueInOneRow | (compressed.size() + text.size()), held.data());
    chainMemos(content, held, placeOf(0), rows);
    return content;
}

QByteArray accessFileOfMemoTurns(int pairs)
{
    using namespace jet;
    constexpr int waiting = 2'047;
    constexpr int slotsInPage = 256;
    const QByteArray compressed(compressionMark.data(), compressionMark.size());
    const QString text = "the memo of a row";
    QByteArray content = accessFileOfMemos(1, text);

    // The pairs of pages come first, then the pages that wait.
    const auto firstPage = static_cast<PageNumber>(content.size() / pageSize);
    const int pieces = waiting + 2 * slotsInPage * pairs;
    const auto placeOf = [&](int piece) {
        if (piece < waiting)
            return rowId(firstPage + 2 * pairs + piece, 0);
        const int turn = piece - waiting;
        return rowId(firstPage + turn / (2 * slotsInPage) * 2 + turn % 2, turn % (2 * slotsInPage) / 2);
    };
    std::vector<std::vector<QByteArray>> pages(2 * pairs + waiting);
    for (int piece = 0; piece < pieces; ++piece) {
        const RowId place = placeOf(piece);
        pages[(place >> 8) - firstPage].push_back(piece + 1 == pieces ? pieceNaming(0, compressed + 'x')
                                                                      : pieceNaming(placeOf(piece + 1)));
    }
    for (std::vector<QByteArray>& page : pages) {
        if (page.size() == 1)
            page.push_back(pieceNaming(0));
        content += longValuePage(page);
    }

    QByteArray held(longValueHeaderSize, '\0');
    qToLittleEndian<quint32>(longValueInline | (compressed.size() + text.size()), held.data());
    chainMemos(content, held + compressed + text.toLatin1(), placeOf(0), 1);
    return content;
}

QByteArray accessFileOfMovedRows(int rows, int moves)
{
    using namespace jet;
    enum { OffsetMask = 0x1FFF, Moved = 0x4000, Deleted = 0x8000 };
    const ScratchFolder folder;
    const QString path = folder.file("moved.mdb");
    AccessWriter writer(path);
    RowSink& sink = writer.addTable({"Fees", {{"CODE", ColumnType::Text, 8}, {"S1", ColumnType::Double}}});
    for (int place = 0; place <= moves; ++place) {
        for (int i = 0; i < rows; ++i)
            sink.write({QString::number(10'000 + i), 5});
    }
    writer.commit();
    QByteArray content = contentOf(path);

    // The writer fills the table's pages one after another, in the order of the rows: a row's places are the
    // slots `rows` apart.
    const qsizetype firstCode = content.indexOf(QByteArray(compressionMark.data(), 2) + "10000");
    const auto owner = qFromLittleEndian<quint32>(content.data() + firstCode / pageSize * pageSize + 4);
    std::vector<qsizetype> slots;
    for (qsizetype page = 0; page < content.size(); page += pageSize) {
        if (content[page] == static_cast<char>(PageType::Data) &&
            qFromLittleEndian<quint32>(content.data() + page + 4) == owner) {
            for (int slot = 0; slot < qFromLittleEndian<quint16>(content.data() + page + 12); ++slot)
                slots.push_back(page + 14 + 2 * slot);
        }
    }
    if (firstCode < 0 || std::ssize(slots) != qsizetype{rows} * (moves + 1))
        throw Error("The writer no longer fills a table's pages as it did.");

    for (size_t slot = 0; slot < slots.size(); ++slot) {
        char* entry = content.data() + slots[slot];
        const qsizetype page = slots[slot] / pageSize;
        quint16 flags = slot < static_cast<size_t>(rows) ? 0 : Deleted;
        if (const size_t next = slot + rows; next < slots.size()) {
            const qsizetype row = page * pageSize + (qFromLittleEndian<quint16>(entry) & OffsetMask);
            qToLittleEndian<quint32>(rowId(slots[next] / pageSize, (slots[next] % pageSize - 14) / 2),
                                     content.data() + row);
            flags |= Moved;
        }
        qToLittleEndian<quint16>(qFromLittleEndian<quint16>(entry) | flags, entry);
    }
    qToLittleEndian<quint32>(rows, content.data() + owner * pageSize + 16); // The count in its definition.
    return content;
}

QByteArray sqliteFileOfTables(int tables)
{
    constexpr int pageSize = 512;
    const auto varint = [](quint64 value) {
        QByteArray bytes;
        do {
            bytes.prepend(static_cast<char>((value & 0x7F) | (bytes.isEmpty() ? 0 : 0x80)));
            value >>= 7;
        } while (value != 0);
        return bytes;
    };
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, 0);
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    /// A page of the catalogue's tree: a leaf of rows, or an interior page of children and a last child.
    const auto page = [&](bool leaf, const std::vector<QByteArray>& cells, quint32 lastChild, int start) {
        QByteArray content(pageSize, 0);
        const int headerSize = leaf ? 8 : 12;
        content[start] = static_cast<char>(leaf ? 0x0D : 0x05);
        int end = pageSize;
        for (size_t i = 0; i < cells.size(); ++i) {
            end -= static_cast<int>(cells[i].size());
            content.replace(end, cells[i].size(), cells[i]);
            qToBigEndian<quint16>(end, content.data() + start + headerSize + 2 * i);
        }
        qToBigEndian<quint16>(cells.size(), content.data() + start + 3);
        qToBigEndian<quint16>(end, content.data() + start + 5);
        if (!leaf)
            qToBigEndian(lastChild, content.data() + start + 8);
        return content;
    };

    // Page 1 is the catalogue's root, pages 2 on are the tables' own, and the catalogue's others follow.
    std::vector<QByteArray> pages(1 + tables, page(true, {}, 0, 0));
    struct Child {
        quint32 page;
        quint64 lastRow;
    };
    std::vector<Child> level;
    std::vector<QByteArray> cells;
    int used = 8;
    const auto closeLeaf = [&](quint64 lastRow) {
        pages.push_back(page(true, cells, 0, 0));
        level.push_back({static_cast<quint32>(pages.size()), lastRow});
        cells.clear();
        used = 8;
    };
    for (int i = 1; i <= tables; ++i) {
        const QByteArray name = i == 1 ? "Fees" : "t" + QByteArray::number(i);
        const QByteArray sql = "CREATE TABLE " + name + " (a)";
        const QByteArray types = varint(2 * 5 + 13) + varint(2 * name.size() + 13) +
                                 varint(2 * name.size() + 13) + varint(4) + varint(2 * sql.size() + 13);
        const QByteArray record = varint(types.size() + 1) + types + "table" + name + name +
                                  bigEndian(static_cast<quint32>(i + 1)) + sql;
        const QByteArray cell = varint(record.size()) + varint(i) + record;
        if (used + 2 + cell.size() > pageSize)
            closeLeaf(i - 1);
        cells.push_back(cell);
        used += 2 + static_cast<int>(cell.size());
    }
    closeLeaf(tables);

    // Interior pages, a level at a time, until one level fits on page 1 after the file's header.
    const auto key = [&](const Child& child) { return bigEndian(child.page) + varint(child.lastRow); };
    for (;;) {
        int onFirstPage = 12;
        for (size_t i = 0; i + 1 < level.size(); ++i)
            onFirstPage += 2 + static_cast<int>(key(level[i]).size());
        if (onFirstPage <= pageSize - 100) {
            std::vector<QByteArray> keys;
            for (size_t i = 0; i + 1 < level.size(); ++i)
                keys.push_back(key(level[i]));
            pages[0] = page(false, keys, level.back().page, 100);
            break;
        }
        std::vector<Child> above;
        std::vector<QByteArray> keys;
        int taken = 12;
        for (size_t i = 0; i < level.size(); ++i) {
            const QByteArray next = key(level[i]);
            if (i + 1 == level.size() || taken + 2 + next.size() > pageSize) {
                pages.push_back(page(false, keys, level[i].page, 0));
                above.push_back({static_cast<quint32>(pages.size()), level[i].lastRow});
                keys.clear();
                taken = 12;
            } else {
                keys.push_back(next);
                taken += 2 + static_cast<int>(next.size());
            }
        }
        level = above;
    }
    const QByteArray header = QByteArray("SQLite format 3", 16) + QByteArray::fromHex("0200010100402020") +
                              bigEndian(1) + bigEndian(pages.size()) + QByteArray(8, 0) + bigEndian(1) +
                              bigEndian(4) + QByteArray(8, 0) + bigEndian(1) + QByteArray(32, 0) +
                              bigEndian(1) + bigEndian(3'040'001);
    pages[0].replace(0, header.size(), header);
    QByteArray file;
    for (const QByteArray& content : pages)
        file += content;
    return file;
}

} // namespace velumo
