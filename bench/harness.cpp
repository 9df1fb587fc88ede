/*
 * Runs the rounds of a case, reports their peak memory and manages the files they leave. measure
 * is the core: it resets the peak once and then times each round, and measureReading adds readFees
 * and a comparison to it. The scratch folder is shared by the whole process, so cases that use the
 * same file name meet each other's file.
 */
#include "harness.h"

#include "formats/database_file.h"
#include "support/testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>

#include <malloc.h>

namespace velumo::bench {
namespace {

// The trim comes first because the reset lowers the peak only to what is resident now: freed heap
// not yet given back would count for the next action.
void forgetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

void measure(benchmark::State& state, const std::function<void()>& action,
             const std::function<void()>& prepare)
{
    // Reset once for all rounds, so the peak includes what `prepare` uses, although its time is
    // left out.
    forgetPeakMemory();
    for ([[maybe_unused]] const auto round : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        action();
    }
    state.counters["peak_MB"] = peakMegabytes();
}

double peakDuring(const std::function<void()>& action)
{
    forgetPeakMemory();
    action();
    return peakMegabytes();
}

QString outputFile(const QString& name)
{
    static const QTemporaryDir scratch;
    const QString kept = qEnvironmentVariable("VELUMO_BENCH_KEEP");
    const QDir folder(kept.isEmpty() ? scratch.path() : kept);
    folder.mkpath(".");
    return folder.absoluteFilePath(name);
}

void keepCopy(const QString& path, const QString& name)
{
    if (qEnvironmentVariable("VELUMO_BENCH_KEEP").isEmpty())
        return;
    const QString target = outputFile(name);
    if (!QFileInfo(path).isDir()) {
        // QFile::copy does not overwrite, so an older copy has to go first.
        QFile::remove(target);
        QFile::copy(path, target);
        return;
    }
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files))
        QFile::copy(file.filePath(), QDir(target).filePath(file.fileName()));
}

qsizetype readFees(const QString& path)
{
    const auto database = openDatabaseFile(path);
    const auto source = database->open("Fees");
    qsizetype rows = 0;
    for (Row row; source->next(row); ++rows)
        benchmark::DoNotOptimize(row);
    return rows;
}

void measureReading(benchmark::State& state, const QString& path, qsizetype rows, const QString& beside,
                    const std::string& counter)
{
    // The other file is read once, before measure resets the peak.
    QElapsedTimer timer;
    timer.start();
    readFees(beside);
    state.counters[counter] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    qsizetype read = 0;
    measure(state, [&] { read = readFees(path); });
    if (read != rows)
        state.SkipWithError("The table was not read whole.");
}

} // namespace velumo::bench
