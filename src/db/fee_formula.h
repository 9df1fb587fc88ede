// Medicare's fee formulas. Every grid, schedule, report, backup and export gets its fees here, as numbers
// or as SQL expressions that call the same functions.
#pragma once

#include "db/sql.h"

#include <array>
#include <optional>

namespace velumo {

/// What a session and its locality bring to the formula.
struct Pricing {
    double dblWorkGPCI = 1;
    double dblPracGPCI = 1;
    double dblMalpGPCI = 1;
    double dblEffConvFactor = 0;
    double dblWorkAdjuster = 1;
};

/// What a code brings, for one place of service.
struct Rvus {
    double work = 0;
    double practice = 0;
    double malpractice = 0;
    double calcflag = 1;
};

enum class Charge { Participating, NonParticipating, Limiting };

/// The six fees of a code: the three charges outside a facility, then inside one.
enum class Fee { NPART, NNPART, NLC, FPART, FNPART, FLC };
inline constexpr std::array allFees{Fee::NPART, Fee::NNPART, Fee::NLC, Fee::FPART, Fee::FNPART, Fee::FLC};

/// "NPART"
QString feeField(Fee fee);
/// "Non Facility Participating Fee"
QString feeTitle(Fee fee);

/// The non-participating fee is 95% of the participating one and the limiting charge 115% of that, each
/// starting from whole cents.
double fee(Charge charge, const Rvus& rvus, const Pricing& pricing);
/// A fee over the columns of a session table; Null where an RVU or `Calcflag` is.
Sql feeSql(Fee fee, const Pricing& pricing);

/// A charge of a code whose participating fee is given, as an OPPS cap is: the other two follow from it
/// as in `fee`.
double feeFromParticipating(Charge charge, double participating);
/// A fee over the columns of the OPPS table, whose total units hold the capped participating fees; Null where
/// the cap is.
Sql cappedFeeSql(Fee fee);

/// The RVUs weighted by their GPCIs and added up; not rounded.
double localUnits(const Rvus& rvus, const Pricing& pricing);
/// Over the columns of a session table, with the practice-expense RVU from the given one.
Sql localUnitsSql(const Sql& practice, const Pricing& pricing);

/// The participating fee of the national exports, which neither adjust nor round the work RVU.
double nationalFee(const Rvus& rvus, const Pricing& pricing);

/// A drug's charge from its participating fee; nothing unless that is above 0.
std::optional<double> jCodeFee(Charge charge, double participating);
Sql jCodeFeeSql(Charge charge, const Sql& participating);

/// Half of the national rate follows the wage index. A factor applies to the whole, before it is rounded.
double ascPayment(double nationalRate, double wageIndex, double factor = 1);
/// Over the columns of `ASC`.
Sql ascPaymentSql(double wageIndex, double factor = 1);

/// Over the columns of `DRG`; not rounded.
Sql drgPaymentSql(double baseRate);

} // namespace velumo
