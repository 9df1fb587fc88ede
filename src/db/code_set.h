// The six code sets, described once for the views, find, tagging, schedules, reports and exports.
#pragma once

#include "db/sql.h"

#include <QStringList>

#include <array>

namespace velumo {

enum class CodeSetId { RBRVS, DME, LAB, JCD, ASC, DRG };
inline constexpr std::array allCodeSets{CodeSetId::RBRVS, CodeSetId::DME, CodeSetId::LAB,
                                        CodeSetId::JCD,   CodeSetId::ASC, CodeSetId::DRG};

struct CodeSet {
    CodeSetId id;
    QString title; ///< As the view list has it.
    /// Empty for RBRVS, whose table is the session's. It also ends the names of the set's windows.
    QString table;
    QString codeColumn; ///< The code alone.
    QString keyColumn;  ///< The code with its modifier.
    QString descriptionColumn;
    QString order; ///< An ORDER BY list.

    // Only for a set with a fee column for each state:
    QString stateParameter; ///< The column of `PARMS_CL` that holds the chosen state.
    QString startingState;
    QStringList states; ///< The fee columns, in the table's order.

    bool hasStates() const { return !states.isEmpty(); }
};

const CodeSet& codeSet(CodeSetId id);

inline constexpr double defaultDrgBaseRate = 6605.64;

/// In every code table `Tag` holds this mark for a tagged code and Null for an untagged one.
inline constexpr const char* tagMark = "+";
inline constexpr const char* isTagged = "Tag = '+'";

} // namespace velumo
