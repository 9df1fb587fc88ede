// One user schedule of the current session, for an outside billing system. Every code is written, whatever
// the view. Schedules count from 0.
#pragma once

#include "app/app_state.h"
#include "export/export_job.h"

namespace velumo {

/// A workbook of codes, modifiers and allowed amounts.
void exportEllegence(const AppState& state, int schedule, ExportJob& job);

/// Fixed-width lines of a code, its fee in cents and the fee of its professional component.
void exportWlt(const AppState& state, int schedule, ExportJob& job);

} // namespace velumo
