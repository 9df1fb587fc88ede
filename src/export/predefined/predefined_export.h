// The six fixed layouts of the current session's codes.
#pragma once

#include "export/export_layout.h"

namespace velumo {

/// In the order of the window's options and of the templates' numbers.
enum class Predefined {
    NonFacilityFee,
    NonFacilityFeeWithRvus,
    FacilityFee,
    FacilityFeeWithRvus,
    Schedules,
    SchedulesAndFrequencies,
};

void exportPredefined(const AppState& state, Predefined layout, Codes codes, ExportJob& job);

} // namespace velumo
