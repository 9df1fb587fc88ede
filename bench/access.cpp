#include "formats/access/access_writer.h"
#include "formats/database_file.h"
#include "harness.h"
#include "platform/error.h"
#include "support/table_files.h"

#include <QElapsedTimer>
#include <QFile>

#include <random>

namespace velumo::bench {
namespace {

constexpr int codeCount = 19'090;

/// The codes in no order, so that an index has sorting to do.
QString codeAt(int position)
{
    return QString::number(10'000 + position * 7'919 % codeCount);
}

/// A national export: every code once for each locality.
void write_access(benchmark::State& state)
{
    AccessTable table{"Fees", {}, {{"ByCode", "Column0"}}};
    for (int i = 0; i < 8; ++i)
        table.columns.push_back({QString("Column%1").arg(i), ColumnType::Text, 12});
    std::vector<Row> rows;
    for (int i = 0; i < codeCount; ++i) {
        Row& row = rows.emplace_back(Row{codeAt(i), i % 3 == 0 ? "26" : "", "10112", "00"});
        while (row.size() < table.columns.size())
            row.emplace_back(QString::number(i * 0.037 * row.size(), 'f', 2));
    }
    measure(state, [&] {
        AccessWriter writer(outputFile("write_access.mdb"));
        RowSink& sink = writer.addTable(table);
        for (int i = 0; i < 1'000'000; ++i)
            sink.write(rows[i % codeCount]);
        writer.commit();
    });
}
VELUMO_BENCHMARK(write_access);

/// A table of the shape of a session: 70 columns of texts, numbers and memos.
void writeSession(const QString& path)
{
    AccessTable table{"Session",
                      {{"Code", ColumnType::Text, 8}, {"Long", ColumnType::Memo}},
                      {{"Key", "Code", true, true}}};
    Row row{{}, QString(120, 'x')};
    while (row.size() < 70) {
        const bool isText = row.size() < 24;
        table.columns.push_back(
            {QString::number(row.size()), isText ? ColumnType::Text : ColumnType::Double});
        row.push_back(isText ? Value("0.00") : Value(31.57));
    }
    AccessWriter writer(path);
    RowSink& sink = writer.addTable(table);
    for (int i = 0; i < codeCount; ++i) {
        row[0] = codeAt(i);
        sink.write(row);
    }
    writer.commit();
}

void write_access_session(benchmark::State& state)
{
    measure(state, [] { writeSession(outputFile("access_session.mdb")); });
}
VELUMO_BENCHMARK(write_access_session);

void read_access_session(benchmark::State& state)
{
    const QString path = outputFile("access_session.mdb");
    writeSession(path);
    measure(state, [&] {
        const auto file = openDatabaseFile(path);
        const auto source = file->open("Session");
        for (Row row; source->next(row);)
            benchmark::DoNotOptimize(row);
    });
}
VELUMO_BENCHMARK(read_access_session);

bool writeFile(benchmark::State& state, const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush())
        return true;
    state.SkipWithError("The Access file could not be written.");
    return false;
}

/// Times the reading of a file that must be refused as damaged.
void measureRefusal(benchmark::State& state, const QString& path, const QByteArray& content)
{
    if (!writeFile(state, path, content))
        return;
    bool refused = true;
    measure(state, [&] {
        try {
            readFees(path);
            refused = false;
        } catch (const FileError&) {
        }
    });
    if (!refused)
        state.SkipWithError("The file was read as whole.");
}

/// 4,000 memos, each of which states 3 bytes and walks one chain of 51,200 empty pieces to them: refused.
void read_memo_chain(benchmark::State& state)
{
    measureRefusal(state, outputFile("memo_chain.mdb"), accessFileOfMemoChain(4'000, 51'200));
}
VELUMO_BENCHMARK(read_memo_chain);

/// 40,000 memos, each of which states 3 bytes and walks one chain of 32,768 empty pieces that take 128 pages
/// in turn: refused. plain_ms is the time of the same rows with their memos of 200 letters.
void read_memo_spread(benchmark::State& state)
{
    const QString plain = outputFile("memo_plain.mdb");
    if (!writeFile(state, plain, accessFileOfMemos(40'000, QString(200, u'x'))))
        return;
    QElapsedTimer timer;
    timer.start();
    readFees(plain);
    state.counters["plain_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    measureRefusal(state, outputFile("memo_spread.mdb"), accessFileOfMemoSpread(40'000, 128, 256));
}
VELUMO_BENCHMARK(read_memo_spread);

/// 40,000 rows whose memos of 200 letters have been dealt out anew among them, as years of edits leave a
/// table, read whole. plain_ms is the time of the same rows with their memos in order.
void read_dealt_memos(benchmark::State& state)
{
    constexpr int rows = 40'000;
    const QString plain = outputFile("memos_in_order.mdb");
    const QString dealt = outputFile("memos_dealt.mdb");
    const auto written = [&] {
        QStringList memos;
        std::vector<int> order(rows);
        for (int i = 0; i < rows; ++i) {
            memos.push_back(QString("Note %1 ").arg(i).leftJustified(200, u'x'));
            order[i] = i;
        }
        if (!writeFile(state, plain, accessFileOfDealtMemos(memos, order)))
            return false;
        std::ranges::shuffle(order, std::mt19937(1));
        return writeFile(state, dealt, accessFileOfDealtMemos(memos, order));
    };
    if (written())
        measureReading(state, dealt, rows, plain, "plain_ms");
}
VELUMO_BENCHMARK(read_dealt_memos);

/// 143,000 rows of 20 memos of 63 letters each, the shortest that the writer stores on pages of long values,
/// dealt out anew among them (237 MB): the sound table of the most memos for its size, of which the pages
/// kept hold few, so that nearly every memo reads a page. Read whole. plain_ms is the time of the same rows
/// with their memos in order.
void read_dealt_short_memos(benchmark::State& state)
{
    constexpr int rows = 143'000;
    const QString plain = outputFile("short_memos_in_order.mdb");
    const QString dealt = outputFile("short_memos_dealt.mdb");
    if (!writeFile(state, plain, accessFileOfShortMemos(rows, 20, false)) ||
        !writeFile(state, dealt, accessFileOfShortMemos(rows, 20, true)))
        return;
    measureReading(state, dealt, rows, plain, "plain_ms");
}
VELUMO_BENCHMARK(read_dealt_short_memos);

/// 300,000 rows, each moved once as Access moves a row that has grown. plain_ms is the time of the same rows
/// where they were written.
void read_moved_rows(benchmark::State& state)
{
    constexpr int rows = 300'000;
    const QString plain = outputFile("rows_plain.mdb");
    const QString moved = outputFile("rows_moved.mdb");
    if (!writeFile(state, plain, accessFileOfMovedRows(rows, 0)) ||
        !writeFile(state, moved, accessFileOfMovedRows(rows, 1)))
        return;
    measureReading(state, moved, rows, plain, "plain_ms");
}
VELUMO_BENCHMARK(read_moved_rows);

} // namespace
} // namespace velumo::bench
