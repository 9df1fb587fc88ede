// The columns of the six grids: the main grid's from the session's settings, the others' from tables.
#pragma once

#include "app/app_state.h"
#include "ui/grid_model.h"

namespace velumo {

/// The columns of the current view. The Lab view shows a fee of 0 as a dash only while it has just been
/// entered.
std::vector<GridColumn> columnsOfView(const AppState& state, bool justEntered);

/// Gives the row that new sessions start from the default widths and visibility.
void ResetColumnSettings(Database& db);

/// The rural ZIP codes of the chosen DMEPOS state, in order.
QStringList ruralZipCodes(const AppState& state);

} // namespace velumo
