// The rows and fields of each view. Grids, reports and exports all start from these.
#pragma once

#include "db/code_set.h"
#include "db/fee_formula.h"
#include "db/listing.h"

namespace velumo {

/// Field numbers of the main listing. They are stored in sessions, so they cannot change.
namespace main_field {
inline constexpr int tag = 0;
inline constexpr int codemod = 1;
inline constexpr int firstFee = 19;       ///< The six fees, in the order of `Fee`.
inline constexpr int firstSchedule = 44;  ///< `S1`-`S5`
inline constexpr int firstFrequency = 49; ///< `Freq1`-`Freq5`
inline constexpr int userField = 57;
inline constexpr int count = 61;
} // namespace main_field

inline constexpr const char* oppsTable = "DATAOPPSVIEW";

/// The main listing: a session's codes with their six fees.
Listing sessionListing(const QString& table, const Pricing& pricing);
/// The same fields for one locality's capped codes, with the caps as the two participating fees and the
/// other fees following from them.
Listing oppsListing(const Pricing& pricing, const QString& carrier, const QString& locality);

/// A state must be one of its code set's.
Listing dmeListing(const QString& state);
Listing labListing(const QString& state);
/// Only the codes with a fee in the state.
Listing jCodeListing(const QString& state);
Listing ascListing(double wageIndex);
Listing drgListing(double baseRate);

} // namespace velumo
