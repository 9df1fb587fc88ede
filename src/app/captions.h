// What the main listing's fields are called in the current session, and the quick fee chosen among them.
#pragma once

#include "app/app_state.h"

namespace velumo {

/// One caption for each field: the user's own names where given, else those of `COLSTRUCT`.
QStringList mainCaptions(const AppState& state);

struct FeeChoice {
    QString title;
    int field; ///< Its number in the main listing.
};

/// The six Medicare fees, then the five schedules.
std::vector<FeeChoice> feeChoices(const AppState& state);

/// "$88.95" for the session's chosen fee of the current RBRVS code; "$" for no fee; empty for no code.
QString quickFeeText(const AppState& state);

} // namespace velumo
