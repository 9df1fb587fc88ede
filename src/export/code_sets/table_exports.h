// The companion code sets, priced as the main window shows them, the localities, the ZIP codes and the
// locality's OPPS fees. Each is one Access table, or a text file in which every value is quoted.
#pragma once

#include "export/export_layout.h"

namespace velumo {

void ExportDME(const AppState& state, Codes codes, ExportJob& job);
void ExportLAB(const AppState& state, Codes codes, ExportJob& job);
void ExportJCD(const AppState& state, Codes codes, ExportJob& job);
void ExportASC(const AppState& state, Codes codes, ExportJob& job);
void ExportDRG(const AppState& state, Codes codes, ExportJob& job);
void ExportOppsFees(const AppState& state, Codes codes, ExportJob& job);

/// These two tables have no tags, so all rows are written.
void ExportLocality(const AppState& state, Codes codes, ExportJob& job);
void ExportZip(const AppState& state, Codes codes, ExportJob& job);

} // namespace velumo
