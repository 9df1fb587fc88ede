// A run of the RBRVS schedule manager: from the user's choices, through their checks, to the operation.
#pragma once

#include "schedules/sources.h"
#include "ui/prompts.h"

namespace velumo {

enum class Action { Copy, Clear, Calculate, Swap };

/// The choices of one tab. A position of -1 means that nothing is chosen.
struct ColumnRun {
    UserColumns kind = UserColumns::Schedules;
    Action action = Action::Copy;
    int source = -1;      ///< In sourcesFor().
    int destination = -1; ///< In destinationCaptions().
    QString percentage;
    QString conversionFactor; ///< Any text here takes the place of the percentage.
    bool taggedOnly = false;
};

Sources sourcesFor(const AppState& state, UserColumns kind, Action action);
/// The five columns, then the entry for all of them, which only Clear accepts.
QStringList destinationCaptions(const AppState& state, UserColumns kind);

/// Carries a run out on the current session and view, and gives its completion notice. Choices that do not
/// pass the checks are an Error, and nothing is written.
Message carryOut(const AppState& state, const ColumnRun& run);

} // namespace velumo
