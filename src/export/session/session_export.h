// Writes the current session's codes, or in the OPPS view the locality's capped ones, with their six fees.
#pragma once

#include "export/export_layout.h"

namespace velumo {

/// Every column, in the job's kind of file. An Access file holds them in the table `exportF`.
void exportAllColumns(const AppState& state, Codes codes, ExportJob& job);

/// A text file with the code and those of the main grid's visible columns that other programs are given.
void Export_Displayed(const AppState& state, Codes codes, ExportJob& job);

} // namespace velumo
