// What the fee reports say. They hold the rows of the view's grid, all or tagged, with the grid's formats.
#pragma once

#include "ui/printing/report.h"

namespace velumo {

/// Field 0 of the report generator, which prints the code and its modifier.
inline constexpr int codeField = 0;

/// The names of the report generator's 23 fields, by their numbers.
QStringList reportFieldNames(const AppState& state);

/// The RBRVS codes with the given fields, which begin with `codeField`. The user's own columns are headed as
/// the session names them.
Report sessionReport(const AppState& state, const QString& title, const QList<int>& fields);

/// The codes of a companion set with their fees.
Report codeSetReport(const AppState& state, CodeSetId id);

/// What a companion set's fees depend on, such as "State: AL".
QString pricingText(const AppState& state, CodeSetId id);
/// "All codes" or "Tagged codes only"
QString scopeText(const AppState& state, CodeSetId id);

} // namespace velumo
