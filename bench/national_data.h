// The national-size database that the cases work on.
#pragma once

#include <QString>

namespace velumo::bench {

/// The folder in VELUMO_BENCH_DATA, else one of generated files as large as Medicare's: 19,090 codes with
/// 10004 and 99213, 110 localities, 42,956 ZIP codes and 15,260 OPPS caps.
QString nationalSources();

/// The path of a store built from nationalSources(), once in a process and never set up. A case that changes
/// it works on a copy.
QString nationalStore();

} // namespace velumo::bench
