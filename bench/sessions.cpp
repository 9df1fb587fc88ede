#include "harness.h"
#include "national_data.h"
#include "sessions/session_list.h"
#include "support/test_desktop.h"

namespace velumo {
namespace {

void new_session(benchmark::State& state)
{
    TestDesktop desktop(bench::nationalStore());
    int made = 0;
    bench::measure(state, [&] {
        createSession(desktop.db, {QString("Clinic %1").arg(++made), "My Session"});
    });
}
VELUMO_BENCHMARK(new_session);

} // namespace
} // namespace velumo
