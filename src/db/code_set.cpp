#include "db/code_set.h"

namespace velumo {
namespace {

constexpr const char* dmeStates =
    "AL AR AZ CA CO CT DC DE FL GA IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE NH NJ NM NV NY "
    "OH OK OR PA RI SC SD TN TX UT VA VT WA WI WV WY AK HI PR VI";
constexpr const char* labStates =
    "AL GA AR NM OK MO2 LA FL IN KS1 NE KY MO1 MT NY1 NY2 NJ ND SD CO WY IA AK AZ HI NV OR WA PA RI SC "
    "TX MD DE DC UT WI IL MI PR CA1 ID TN NC CT MN MS VA NY3 OH WV CA2 ME MA NH VT KS2";
constexpr const char* jCodeStates =
    "AK AL AR AS AZ CA CO CT DC DE FL GA GU HI IA ID IL IN KS KY LA MA MD ME MI MN MO1 MO2 MS MT NC ND "
    "NE NH NJ NM NV NY1 NY2 NY3 OH OK OR PA1 PR RI SC SD TN TX UT VA VI VT WA WI WV WY";

} // namespace

const CodeSet& codeSet(CodeSetId id)
{
    using enum CodeSetId;
    static const std::array<CodeSet, allCodeSets.size()> sets{{
        {RBRVS, "RBRVS", "", "CPT", "CODEMOD", "Desc", "CODEMOD"},
        {DME, "DMEPOS", "DME", "HCPCS", "CODEMOD", "Description", R"(HCPCS, "Mod", rowid)", "DMESTATE", "AL",
         QString(dmeStates).split(' ')},
        {LAB, "Lab Fees", "LAB", "HCPCS", "CODEMOD", "Description", "HCPCS, rowid", "LABSTATE", "AL",
         QString(labStates).split(' ')},
        {JCD, "J Codes", "JCD", "HCPCS", "CODEMOD", "Description", "HCPCS, rowid", "JCDSTATE", "CA",
         QString(jCodeStates).split(' ')},
        {ASC, "ASC Codes", "ASC", "CODE", "CODE", "Desc", "rowid"},
        {DRG, "DRG Codes", "DRG", "DRG", "DRG", "Desc", "DRG, rowid"},
    }};
    return sets[static_cast<size_t>(id)];
}

} // namespace velumo
