#include "find/find_engine.h"
#include "harness.h"
#include "national_data.h"
#include "support/test_desktop.h"
#include "tagging/criteria.h"

namespace velumo::bench {
namespace {

/// A word that only one of the last codes has, on a grid that has just been queried.
void find_text(benchmark::State& state)
{
    TestDesktop desktop(nationalStore());
    RecordView& records = desktop.state.currentRecords();
    records.setValueAt(records.count() - 10, records.listing().fieldNumber("Desc"), "Care of a zebra bite");
    measure(
        state,
        [&] {
            if (!FindCode(records, CodeSetId::RBRVS, {"zebra"}))
                throw Error("The word was not found.");
        },
        [&] { records.open(records.listing()); });
}
VELUMO_BENCHMARK(find_text);

/// The preview and its Yes, over all codes.
void tag_range(benchmark::State& state)
{
    TestDesktop desktop(nationalStore());
    const TagTarget target = tagTarget(desktop.state, CodeSetId::RBRVS);
    RecordView preview(desktop.db);
    measure(
        state,
        [&] {
            preview.open(codesInRange(target, {"00000", "ZZZZZ"}, {}));
            benchmark::DoNotOptimize(preview.value(0));
            tagCodes(desktop.db, preview.listing());
            desktop.state.currentRecords().refresh();
        },
        [&] { clearAllTags(desktop.db, target); });
    state.counters["codes"] = preview.count();
}
VELUMO_BENCHMARK(tag_range);

} // namespace
} // namespace velumo::bench
