// Text files and workbooks at national size: 19,090 rows of 61 values; and a workbook and a text file made to
// be slow.
#include "formats/dbase_reader.h"
#include "formats/excel/workbook_reader.h"
#include "formats/excel/workbook_writer.h"
#include "formats/text/delimited_reader.h"
#include "formats/text/text_writer.h"
#include "harness.h"
#include "support/table_files.h"

#include <QElapsedTimer>
#include <QFile>

namespace velumo::bench {
namespace {

constexpr int rowCount = 19'090;
constexpr int columnCount = 61;

/// A code and a description, then amounts, indicators and Nulls in turn.
std::vector<Row> nationalRows()
{
    std::vector<Row> rows;
    for (int i = 0; i < rowCount; ++i) {
        Row row{QString::number(10'000 + i), QString("Office visit, level %1").arg(i)};
        for (int column = 2; column < columnCount; ++column) {
            const Value kinds[]{(i * 7 + column) / 100.0, QString::number(column % 10), {}};
            row.push_back(kinds[column % 3]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void fill(RowSink&& sink, const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        sink.write(row);
    sink.finish();
}

void writeText(const std::vector<Row>& rows)
{
    fill(DelimitedWriter(outputFile("table.csv"), {std::vector(columnCount, Quoting::Always)}), rows);
}

void writeWorkbook(const std::vector<Row>& rows)
{
    fill(WorkbookWriter(outputFile("table.xls"), QStringList(columnCount, "Heading")), rows);
}

void drain(RowSource& source)
{
    for (Row row; source.next(row);)
        benchmark::DoNotOptimize(row);
}

void write_text(benchmark::State& state)
{
    measure(state, [rows = nationalRows()] { writeText(rows); });
}

void read_text(benchmark::State& state)
{
    writeText(nationalRows());
    measure(state, [] { drain(*openDelimitedText(outputFile("table.csv"))); });
}

/// A dBASE table of 8 million records of 2 bytes (16 MB), beside a text file of codes and fees of the same
/// size, whose reading it reports in milliseconds as text_ms.
void read_dbase(benchmark::State& state)
{
    constexpr qsizetype records = 8 << 20;
    const QString table = outputFile("letters.dbf");
    const QString text = outputFile("fees.csv");
    const QByteArray content = dbaseFileOfLetters(records);
    QFile tableFile(table);
    QFile textFile(text);
    if (!tableFile.open(QIODevice::WriteOnly) || !tableFile.write(content) || !tableFile.flush() ||
        !textFile.open(QIODevice::WriteOnly) ||
        !textFile.write(("CODE,S1,S2\r\n" + QByteArray("99213,45.00,60.00\r\n").repeated(content.size() / 19))
                            .left(content.size())) ||
        !textFile.flush())
        state.SkipWithError("The files could not be written.");
    QElapsedTimer timer;
    timer.start();
    drain(*openDelimitedText(text));
    state.counters["text_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    measure(state, [&table] { drain(*openDbase(table)); });
}

void write_workbook(benchmark::State& state)
{
    measure(state, [rows = nationalRows()] { writeWorkbook(rows); });
}

void read_workbook(benchmark::State& state)
{
    writeWorkbook(nationalRows());
    measure(state, [] { drain(*openWorkbook(outputFile("table.xls"))); });
}

/// Writes a workbook made for a case; false when it could not.
bool writeWorkbook(benchmark::State& state, const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush())
        return true;
    state.SkipWithError("The workbook could not be written.");
    return false;
}

/// 65,000 cells, each with a cell format of its own, that all name one pattern of 65,000 characters.
void read_long_format(benchmark::State& state)
{
    const QString path = outputFile("long_format.xls");
    writeWorkbook(state, path, workbookOfCellFormats(QString(64'999, u'x') + u'0', 65'000));
    measure(state, [&path] { drain(*openWorkbook(path)); });
}

/// 1,000,000 cells under a date format whose text is 112 characters long, beside the same cells under
/// General, whose peak memory is general_peak_MB.
void read_date_cells(benchmark::State& state)
{
    constexpr int cells = 1'000'000;
    const QString dated = outputFile("date_cells.xls");
    const QString general = outputFile("general_cells.xls");
    const QString longDate = R"(dddd, mmmm dd, yyyy ")" + QString(90, u'x') + u'"';
    if (!writeWorkbook(state, dated, workbookOfNumberFormats({longDate}, 1, cells)) ||
        !writeWorkbook(state, general, workbookOfNumberFormats({"General"}, 1, cells)))
        return;
    const double generalPeak = peakDuring([&general] { drain(*openWorkbook(general)); });
    measure(state, [&dated] { drain(*openWorkbook(dated)); });
    state.counters["general_peak_MB"] = generalPeak;
}

/// 60 patterns of 65,000 characters, a third of them a section for each character ("0;;;;"), a third a part
/// for each ("dxdx"), and a third a time of day again and again ("h AM/PM h AM/PM"). file_MB is the
/// workbook's size.
void read_long_patterns(benchmark::State& state)
{
    constexpr qsizetype length = 65'000;
    const auto repeated = [](const QString& piece) {
        return piece.repeated(length / piece.size()).left(length);
    };
    QStringList patterns;
    for (int i = 0; i < 20; ++i)
        patterns << u'0' + repeated(";").left(length - 1) << repeated("dx") << repeated("h AM/PM ");
    const QString path = outputFile("long_patterns.xls");
    const QByteArray content = workbookOfNumberFormats(patterns, static_cast<int>(patterns.size()),
                                                       static_cast<int>(patterns.size()));
    if (!writeWorkbook(state, path, content))
        return;
    measure(state, [&path] { drain(*openWorkbook(path)); });
    state.counters["file_MB"] = static_cast<double>(content.size()) / (1 << 20);
}

/// One field of 16 MB, all doubled quotation marks, which stand for 8 MB of single ones.
void read_doubled_quotes(benchmark::State& state)
{
    const QString path = outputFile("doubled_quotes.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.write("CODE,S1\r\n99213,\"" + QByteArray(16 * 1024 * 1024, '"') + "\"\r\n") || !file.flush())
        state.SkipWithError("The text file could not be written.");
    file.close();
    measure(state, [&path] { drain(*openDelimitedText(path)); });
}

VELUMO_BENCHMARK(write_text);
VELUMO_BENCHMARK(read_text);
VELUMO_BENCHMARK(read_dbase);
VELUMO_BENCHMARK(write_workbook);
VELUMO_BENCHMARK(read_workbook);
VELUMO_BENCHMARK(read_long_format);
VELUMO_BENCHMARK(read_date_cells);
VELUMO_BENCHMARK(read_long_patterns);
VELUMO_BENCHMARK(read_doubled_quotes);

} // namespace
} // namespace velumo::bench
