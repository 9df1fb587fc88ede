// Filling a schedule for every code of a national-size session.
#include "harness.h"
#include "national_data.h"
#include "schedules/column_run.h"
#include "support/test_desktop.h"

namespace velumo::bench {
namespace {

/// As the schedule manager's Run does it, with the grid's refresh.
void fill_schedule(benchmark::State& state)
{
    TestDesktop desktop(nationalStore());
    int percentage = 0;
    measure(state, [&] {
        // Other values in each round, as the database does not write a row that stays the same.
        carryOut(desktop.state, {.action = Action::Calculate,
                                 .source = static_cast<int>(Fee::NLC),
                                 .destination = 0,
                                 .percentage = QString::number(++percentage)});
        desktop.state.RefreshGrid();
    });
}
VELUMO_BENCHMARK(fill_schedule);

} // namespace
} // namespace velumo::bench
