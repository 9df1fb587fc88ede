// What the schedule managers list: the user's own columns, and the values that a schedule can be filled from.
#pragma once

#include "app/app_state.h"

namespace velumo {

struct Source {
    QString caption;
    Sql expression;
};
using Sources = std::vector<Source>;

QStringList captionsOf(const Sources& sources);

enum class UserColumns { Schedules, Frequencies };

/// "S1" to "S5" or "Freq1" to "Freq5".
QStringList userColumnNames(UserColumns kind);
/// The same columns under the current session's captions; one without a caption goes by its name.
Sources userColumns(const AppState& state, UserColumns kind);

/// The six fees, the RVUs and the schedules, over the session table. In the OPPS view the two capped fees,
/// over the OPPS table.
Sources feeSources(const AppState& state);

} // namespace velumo
