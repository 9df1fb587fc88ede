// The ways to choose a group of codes for tagging. Each gives a listing: the preview shows it and tagCodes()
// marks it, so what is tagged is what was shown.
//
// An exclusion leaves out the codes whose description holds it; an empty one leaves out nothing.
#pragma once

#include "app/app_state.h"

namespace velumo {

/// The codes that one tagging window works on.
struct TagTarget {
    CodeSetId set;
    Listing codes; ///< The code, its modifier where the set has one, and last the description.
    QString sessionTable;
};

/// A companion set's whole table. For RBRVS the session's, or in the OPPS view the current locality's caps.
TagTarget tagTarget(const AppState& state, CodeSetId set);

/// Marks the listing's rows. No row loses its mark.
void tagCodes(Database& db, const Listing& codes);
/// Takes the mark off every row of the target's table; of the OPPS table, in every locality.
void clearAllTags(Database& db, const TagTarget& target);

Listing codesByDescription(const TagTarget& target, const QString& text, const QString& exclusion);

struct CodeRange {
    QString first;
    QString last;
};

/// Why a range cannot be searched, if it cannot.
std::optional<QString> checkRange(CodeSetId set, const CodeRange& range);
/// Both ends count. DRGs compare as numbers. Of the ASC codes it takes those that the session has, with the
/// session's descriptions.
Listing codesInRange(const TagTarget& target, const CodeRange& range, const QString& exclusion);

} // namespace velumo
