// The user's five schedules and five frequencies as columns of an export.
#pragma once

#include "export/export_layout.h"

namespace velumo {

/// Bare in a text file. A workbook's template calls them `S1` and `Freq1`; in the other kinds of file they
/// carry the current session's captions, even empty ones.
ExportColumns scheduleColumns(const AppState& state, FileKind kind);
ExportColumns frequencyColumns(const AppState& state, FileKind kind);

} // namespace velumo
