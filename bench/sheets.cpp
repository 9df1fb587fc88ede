// Text files and workbooks at national size: 19,090 rows of 61 values; and a workbook and a text file made to
// be slow.
#include "formats/excel/workbook_reader.h"
#include "formats/excel/workbook_writer.h"
#include "formats/text/delimited_reader.h"
#include "formats/text/text_writer.h"
#include "harness.h"
#include "support/table_files.h"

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

void write_workbook(benchmark::State& state)
{
    measure(state, [rows = nationalRows()] { writeWorkbook(rows); });
}

void read_workbook(benchmark::State& state)
{
    writeWorkbook(nationalRows());
    measure(state, [] { drain(*openWorkbook(outputFile("table.xls"))); });
}

/// 65,000 cells, each with a cell format of its own, that all name one pattern of 65,000 characters.
void read_long_format(benchmark::State& state)
{
    const QString path = outputFile("long_format.xls");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.write(workbookOfCellFormats(QString(64'999, u'x') + u'0', 65'000)) || !file.flush())
        state.SkipWithError("The workbook could not be written.");
    file.close();
    measure(state, [&path] { drain(*openWorkbook(path)); });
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
VELUMO_BENCHMARK(write_workbook);
VELUMO_BENCHMARK(read_workbook);
VELUMO_BENCHMARK(read_long_format);
VELUMO_BENCHMARK(read_doubled_quotes);

} // namespace
} // namespace velumo::bench
