// Finding a code by its number or by words of its description: in one code set's grid, and across the sets.
#pragma once

#include "app/app_state.h"

namespace velumo {

enum class FindScope { CodeAndDescriptions, CodeOnly, DescriptionsOnly };
enum class FindDirection { FromTop, Next, Previous };

struct FindRequest {
    QString text; ///< May stand anywhere in a field. It has no wildcards, and case does not count.
    FindScope scope = FindScope::CodeAndDescriptions;
    FindDirection direction = FindDirection::FromTop;
    QString exclusion; ///< What the short description must not hold. It may have wildcards.
};

/// Moves a set's record view to a match among the rows that it shows. A find does not wrap: without a further
/// match the view stays where it is, and the result is false.
bool FindCode(RecordView& records, CodeSetId set, const FindRequest& request);

/// The sets other than the current one that hold a text, in the order in which they are named to the user.
std::vector<CodeSetId> SearchOtherCodeSets(const AppState& state, const QString& text, FindScope scope,
                                           CodeSetId current);

/// " DME, DRG, LAB"
QString codeSetList(const std::vector<CodeSetId>& sets);

} // namespace velumo
