// The seven views of the main window, in the order of its view list.
#pragma once

#include "db/code_set.h"

namespace velumo {

enum class View { RBRVS, OPPS, DMEPOS, LabFees, JCodes, ASC, DRG };
inline constexpr std::array allViews{View::RBRVS,  View::OPPS, View::DMEPOS, View::LabFees,
                                     View::JCodes, View::ASC,  View::DRG};

/// The first two views both show the RBRVS codes; each further one has its own code set.
constexpr CodeSetId codeSetOf(View view)
{
    return view == View::RBRVS ? CodeSetId::RBRVS : allCodeSets[static_cast<size_t>(view) - 1];
}

constexpr View viewOf(CodeSetId id)
{
    return id == CodeSetId::RBRVS ? View::RBRVS : allViews[static_cast<size_t>(id) + 1];
}

inline QString viewTitle(View view)
{
    return view == View::OPPS ? "RBRVS OPPS" : codeSet(codeSetOf(view)).title;
}

} // namespace velumo
