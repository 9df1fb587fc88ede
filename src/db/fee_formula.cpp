/*
 * Prices codes twice over: as C++ numbers, and as SQL expressions that hand the same inputs to
 * named SQL functions with the prices bound as parameters. A table indexed by the fee supplies the
 * charge and the columns to read. The direct route adjusts the work RVU, weights and adds the
 * units, then multiplies by the conversion factor. The non-participating and limiting amounts
 * branch off through one helper that starts from whole cents, so a calculated fee and a capped one
 * follow the same steps.
 */
#include "db/fee_formula.h"

#include "formats/numbers.h"

namespace velumo {
namespace {

struct FeeDefinition {
    const char* field;
    const char* title;
    Charge charge;
    const char* practiceColumn;
    const char* capColumn;
};

// The rows must stand in the order of the Fee enumerators, since definitionOf uses the
// enumerator's value as the index. The size comes from allFees, so a fee added there without a row
// here would leave null pointers at the end.
constexpr std::array<FeeDefinition, allFees.size()> definitions{{
    {"NPART", "Non Facility Participating Fee", Charge::Participating, "NF98WORK", "NFTTOTAL"},
    {"NNPART", "Non Facility Non Participating Fee", Charge::NonParticipating, "NF98WORK", "NFTTOTAL"},
    {"NLC", "Non Facility Limiting Fee", Charge::Limiting, "NF98WORK", "NFTTOTAL"},
    {"FPART", "Facility Participating Fee", Charge::Participating, "F98WORK", "FTTOTAL"},
    {"FNPART", "Facility Non Participating Fee", Charge::NonParticipating, "F98WORK", "FTTOTAL"},
    {"FLC", "Facility Limiting Fee", Charge::Limiting, "F98WORK", "FTTOTAL"},
}};

const FeeDefinition& definitionOf(Fee fee)
{
    return definitions[static_cast<size_t>(fee)];
}

double unitsWithWork(double work, const Rvus& rvus, const Pricing& pricing)
{
    return work * pricing.dblWorkGPCI + rvus.practice * pricing.dblPracGPCI +
           rvus.malpractice * pricing.dblMalpGPCI;
}

/// The non-participating fee or the limiting charge from the participating amount in whole cents.
double feeFromCents(Charge charge, double cents)
{
    // The factor takes 95% and turns cents into dollars in one step: 10000 cents give 95.00.
    const double nonParticipating = cents * .0095;
    if (charge == Charge::NonParticipating)
        return Round(nonParticipating, 2);
    // The 95% amount goes back to whole cents before the 115% is taken: 10000 cents give 95.00,
    // then 9500 cents, then 109.25.
    return Round(CLng(100 * nonParticipating) * .0115, 2);
}

} // namespace

QString feeField(Fee fee)
{
    return definitionOf(fee).field;
}

QString feeTitle(Fee fee)
{
    return definitionOf(fee).title;
}

double fee(Charge charge, const Rvus& rvus, const Pricing& pricing)
{
    // The adjusted work RVU is rounded to two places before its GPCI is applied. localUnits leaves
    // out both the adjuster and this rounding, so the two sums can differ.
    const double units = unitsWithWork(Round(rvus.work * pricing.dblWorkAdjuster, 2), rvus, pricing);
    if (charge == Charge::Participating)
        return Round(units * pricing.dblEffConvFactor, 2) * rvus.calcflag;
    // Calcflag multiplies the rounded result, so a flag of 0 makes the fee 0 whatever the RVUs
    // are.
    return feeFromCents(charge, CLng(100 * units * pricing.dblEffConvFactor)) * rvus.calcflag;
}

Sql feeSql(Fee fee, const Pricing& pricing)
{
    const FeeDefinition& definition = definitionOf(fee);
    // Column names cannot be bound, so the practice column is put into the text from the
    // definitions table. The values must keep the order of the question marks: the charge, three
    // GPCIs, conversion factor, work adjuster.
    return {QString("Fee(?, WORKZ, %1, MRVU, Calcflag, ?, ?, ?, ?, ?)").arg(definition.practiceColumn),
            {static_cast<int>(definition.charge), pricing.dblWorkGPCI, pricing.dblPracGPCI,
             pricing.dblMalpGPCI, pricing.dblEffConvFactor, pricing.dblWorkAdjuster}};
}

double feeFromParticipating(Charge charge, double participating)
{
    return charge == Charge::Participating ? participating : feeFromCents(charge, CLng(100 * participating));
}

Sql cappedFeeSql(Fee fee)
{
    const FeeDefinition& definition = definitionOf(fee);
    if (definition.charge == Charge::Participating)
        return QString(definition.capColumn);
    return {QString("FeeFromParticipating(?, %1)").arg(definition.capColumn),
            {static_cast<int>(definition.charge)}};
}

double localUnits(const Rvus& rvus, const Pricing& pricing)
{
    return unitsWithWork(rvus.work, rvus, pricing);
}

Sql localUnitsSql(const Sql& practice, const Pricing& pricing)
{
    return "LocalUnits(WORKZ, " + practice +
           Sql(", MRVU, ?, ?, ?)", {pricing.dblWorkGPCI, pricing.dblPracGPCI, pricing.dblMalpGPCI});
}

double nationalFee(const Rvus& rvus, const Pricing& pricing)
{
    return Round(localUnits(rvus, pricing) * pricing.dblEffConvFactor, 2) * rvus.calcflag;
}

std::optional<double> jCodeFee(Charge charge, double participating)
{
    // Written as a negation so that NaN gives nothing too, as 0 and negative amounts do.
    if (!(participating > 0))
        return std::nullopt;
    if (charge == Charge::Participating)
        return participating;
    const double nonParticipating = CLng(participating * .95 * 100) / 100;
    return charge == Charge::NonParticipating ? nonParticipating : CLng(nonParticipating * 1.15 * 100) / 100;
}

Sql jCodeFeeSql(Charge charge, const Sql& participating)
{
    return "JCodeFee(" + bound(static_cast<int>(charge)) + ", " + participating + ")";
}

double ascPayment(double nationalRate, double wageIndex, double factor)
{
    // With a rate of 100, an index of 1.2 and a factor of 1 this is 60 + 50 = 110.
    return Round((nationalRate * 0.5 * wageIndex + nationalRate * 0.5) * factor, 2);
}

Sql ascPaymentSql(double wageIndex, double factor)
{
    return {"AscPayment(trans_payment, ?, ?)", {wageIndex, factor}};
}

Sql drgPaymentSql(double baseRate)
{
    return {"(? * ARW)", {baseRate}};
}

} // namespace velumo
