// How the five code-set schedule managers differ, and a run of one: from the user's choices to the transfer.
#pragma once

#include "schedules/code_set_transfer.h"
#include "schedules/sources.h"

namespace velumo {

/// A position of -1 means that nothing is chosen.
struct CodeSetRun {
    int source = -1;
    int destination = -1;
    std::optional<QString> percentage; ///< As typed, for Calculate; none for Copy.
    bool taggedOnly = false;
};

/// What a transfer is made from, once the choices have passed their checks.
struct TransferInput {
    const AppState& state;
    Sql source;
    std::optional<double> percentage;
    bool taggedOnly = false;
};

struct CodeSetManager {
    CodeSetId id;
    QString caption; ///< Follows the product's title.
    QString sourceLabel;
    QString blankSelection; ///< Copy's refusal.
    /// With the state and base rate that are stored now.
    Sources (*sources)(const AppState&);
    Transfer (*transfer)(const TransferInput&);
    bool startsOnFirstSource = false;
    QString note;

    /// "frmSchedulesDME"
    QString windowName() const { return "frmSchedules" + codeSet(id).table; }
};

const std::vector<CodeSetManager>& codeSetManagers();

/// Carries a run out on the current session. Choices that do not pass the checks are an Error, and nothing
/// is written.
void carryOut(const AppState& state, const CodeSetManager& manager, const CodeSetRun& run);

} // namespace velumo
