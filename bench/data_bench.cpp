/*
 * Times building the store from the national sources and opening a finished one, both with the
 * password from the settings.
 */
#include "data_builder/builder.h"
#include "db/store.h"
#include "harness.h"
#include "national_data.h"
#include "platform/settings.h"

#include <QFile>

namespace velumo::bench {
namespace {

void build_database(benchmark::State& state)
{
    const QString sources = nationalSources();
    const QString output = outputFile("build_database.mdb");
    // The file of the round before is removed untimed, so that each build starts without one.
    measure(
        state, [&] { buildStore(sources, output, settings::databasePassword.value()); },
        [&] { QFile::remove(output); });
}
VELUMO_BENCHMARK(build_database);

void open_database(benchmark::State& state)
{
    const QString store = nationalStore();
    measure(state, [&] { openStore(store, settings::databasePassword.value()); });
}
VELUMO_BENCHMARK(open_database);

} // namespace
} // namespace velumo::bench
