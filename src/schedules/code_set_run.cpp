#include "schedules/code_set_run.h"

#include "formats/numbers.h"
#include "formats/sql_types.h"
#include "schedules/column_operations.h"
#include "schedules/factor.h"

namespace velumo {
namespace {

double factorFor(const TransferInput& input)
{
    return factorOf(input.percentage.value_or(0));
}

Sql inCents(const TransferInput& input)
{
    return scaledSql(input.source, factorFor(input), 2);
}

Sql orEmpty(const Sql& text)
{
    return "coalesce(" + text + ", '')";
}

/// A description that we have lengthened, cut to the size of the session table's `Desc`.
Sql shortened(const Sql& description)
{
    return "substr(" + description + ", 1, 255)";
}

// DMEPOS

Sources equipmentSources(const AppState& state)
{
    const QString name = state.state(CodeSetId::DME);
    return {{"Ceiling", "Ceiling"}, {"Floor", "Floor"}, {name + " State", quotedName(name)}};
}

Sql withSecondModifier(const Sql& description)
{
    return "iif(Mod2 <> '', " + orEmpty(description) + " || ' (2nd modifier - ' || Mod2 || ')', " +
           description + ")";
}

Sql equipmentNote(const char* dmercText, const char* separator, bool byCategoryCode)
{
    return Sql("CASE JURIS WHEN 'D' THEN ? WHEN 'L' THEN 'Local Part B Carrier jurisdiction' "
               "WHEN 'J' THEN 'Joint DMERC/Local Carrier jurisciction' ELSE '' END || ? || ",
               {dmercText, separator}) +
           orEmpty(byCategoryCode ? "CATG" : "(SELECT CATDESC FROM DMECATS WHERE CAT = CATG)");
}

Transfer equipmentTransfer(const TransferInput& input)
{
    const bool calculates = input.percentage.has_value();
    return {.amount = inCents(input),
            .carriesTags = true,
            .addedNote =
                equipmentNote("DMERC jurisdiction", "  - Category: ", calculates && input.taggedOnly),
            .newRow = {{"CPT", "HCPCS"},
                       {"MOD", quotedName("Mod")},
                       {"Desc", shortened(withSecondModifier("Description"))},
                       {"LDESC", withSecondModifier("LDESC")},
                       {"Notes", equipmentNote("DMERC jurisciction", "  -  Category: ", calculates)}}};
}

// Lab fees and J codes

Sources labSources(const AppState& state)
{
    const QString name = state.state(CodeSetId::LAB);
    return {{"National", "NationalLimit"},
            {"MidPoint", "MidPoint"},
            {"LabFloor", "LabFloor"},
            {name + " State ", quotedName(name)}};
}

Transfer plainTransfer(const TransferInput& input)
{
    return {.amount = inCents(input),
            .carriesTags = true,
            .newRow = {{"CPT", "HCPCS"}, {"MOD", quotedName("Mod")}, {"Desc", "Description"}}};
}

Sources drugSources(const AppState& state)
{
    const QString name = state.state(CodeSetId::JCD);
    const Sql participating = quotedName(name);
    return {{"ASP Fee", "MMA"},
            {name + " Participating ", participating},
            {name + " Non Participating", jCodeFeeSql(Charge::NonParticipating, participating)},
            {name + " Limiting", jCodeFeeSql(Charge::Limiting, participating)}};
}

/// Only the codes that the view shows: those with a fee in the state.
Transfer drugTransfer(const TransferInput& input)
{
    Transfer transfer = plainTransfer(input);
    transfer.filter = input.state.listing(CodeSetId::JCD).filter;
    return transfer;
}

// ASC payments

/// Without an expression: the payment is rounded once, after the factor, so the transfer computes it whole.
Sources surgerySources(const AppState& /*state*/)
{
    return {{"Local ASC Payment Rate", {}}};
}

Transfer surgeryTransfer(const TransferInput& input)
{
    constexpr int lowest = -32768;
    constexpr int highest = 32667;
    const double percentage = CLng(input.percentage.value_or(0));
    if (percentage < lowest || percentage > highest)
        throw Error(QString("The percentage must lie between %1 and %2.").arg(lowest).arg(highest));
    return {.amount = ascPaymentSql(input.state.wageIndex(), factorOf(percentage)), .code = "source.CODE"};
}

// DRG rates

Sources groupSources(const AppState& state)
{
    return {{"DRG Payment", drgPaymentSql(state.baseRate())},
            {"Relative Weight", "ARW"},
            {"GMLOS", "GMLOS"},
            {"AMLOS", "AMLOS"}};
}

/// The amounts are not rounded.
Transfer groupTransfer(const TransferInput& input)
{
    const Sql code = "'DRG' || Format(source.DRG, '000')";
    const Sql description = orEmpty(quotedName("DESC"));
    return {.amount = input.source + " * " + bound(factorFor(input)),
            .code = code,
            .newRow = {{"CPT", code},
                       {"Desc", shortened("'DRG:' || " + description)},
                       {"LDESC", "'DRG:  ' || " + description},
                       {"Notes", "'MDC CODE: ' || " + orEmpty("MDC") + " || '   DRG Type: ' || " +
                                     orEmpty("DRGTYPE")}}};
}

} // namespace

const std::vector<CodeSetManager>& codeSetManagers()
{
    const auto blank = [](const char* stop) {
        return QString("The fees and/or schedule selections cannot be blank%1Please correct and try again.")
            .arg(stop);
    };
    using enum CodeSetId;
    static const std::vector<CodeSetManager> managers{
        {DME, " Schedule Manager DMEPOS to RBRVS", "Source: DMEPOS Table", blank(". "), equipmentSources,
         equipmentTransfer, false,
         "Note that if a DME code exists in the RBRVS table, any amount in the destination field will be "
         "replaced by the source amount select here."},
        {LAB, " Schedule Manager Lab to RBRVS", "Source: Lab Fee Table", blank(".  "), labSources,
         plainTransfer},
        {JCD, " Schedule Manager J-Code to RBRVS", "Source: J Code Table", blank(".  "), drugSources,
         drugTransfer},
        {ASC, " Schedule Manager ASC Codes to RBRVS", "Source: ASC Code Table", blank("..  "), surgerySources,
         surgeryTransfer, true},
        {DRG, " Schedule Manager DRG Rates to RBRVS", "Source: DRG Code Table", blank(". "), groupSources,
         groupTransfer, true}};
    return managers;
}

void carryOut(const AppState& state, const CodeSetManager& manager, const CodeSetRun& run)
{
    const auto percentage = run.percentage ? std::optional(readPercentage(*run.percentage)) : std::nullopt;
    if (run.source < 0 || run.destination < 0)
        throw Error(percentage ? needsSourceAndDestination : manager.blankSelection);

    const Sql source = manager.sources(state).at(run.source).expression;
    transferCodeSet(state.dbMain(), manager.id, manager.transfer({state, source, percentage, run.taggedOnly}),
                    {state.session().strSessionTable,
                     userColumnNames(UserColumns::Schedules).value(run.destination), run.taggedOnly});
}

} // namespace velumo
