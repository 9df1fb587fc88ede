// What every benchmark case shares: its registration, its timing and the folder that it writes into.
#pragma once

#include <QString>

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

/// Registers a function as a case under exactly its own name.
#define VELUMO_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)

namespace velumo::bench {

/// Times an action, running `prepare` untimed before each round. Reports the process's peak resident memory
/// during the rounds as "peak_MB".
void measure(benchmark::State& state, const std::function<void()>& action,
             const std::function<void()>& prepare = {});

/// The process's peak resident memory while an action runs, in MB, for a case that compares itself with
/// another.
double peakDuring(const std::function<void()>& action);

/// The path for a file that a case writes: in VELUMO_BENCH_KEEP, else in a folder removed at the end.
QString outputFile(const QString& name);

/// Reads the table Fees of a database file whole, and gives its count of rows.
qsizetype readFees(const QString& path);

/// Times the reading of a file's table Fees, which must give as many rows as given, beside one reading of
/// the same rows from another file, whose time it reports in milliseconds as `counter`.
void measureReading(benchmark::State& state, const QString& path, qsizetype rows, const QString& beside,
                    const std::string& counter);

/// Copies a file, or the files of a folder, that a case wrote elsewhere into VELUMO_BENCH_KEEP under `name`;
/// without that setting it does nothing.
void keepCopy(const QString& path, const QString& name);

} // namespace velumo::bench
