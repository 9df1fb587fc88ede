// The factor of a Calculate run, from what the user typed, and the refusals that all schedule managers share.
#pragma once

#include <QString>

namespace velumo {

inline constexpr const char* needsSourceAndDestination =
    "The source and destination fields must both be selected.  Please correct.";
inline constexpr const char* notNumeric = "Entry is not numeric";

/// Throws unless the text is a number.
double readPercentage(const QString& text);
/// 10 gives 1.1. Throws for a percentage too large to compute with.
double factorOf(double percentage);
/// The factor that turns fees at the session's conversion factor into fees at the user's own. Throws when the
/// text is no number or the session's factor is 0.
double factorOf(const QString& ownConversionFactor, double sessionConversionFactor);

} // namespace velumo
