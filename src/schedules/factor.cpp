#include "schedules/factor.h"

#include "formats/numbers.h"
#include "platform/error.h"

#include <cmath>

namespace velumo {

double readPercentage(const QString& text)
{
    const auto percentage = parseNumber(text);
    if (!percentage)
        throw Error("The percentage increase/decrease box can not be blank.  If you enter a 0 (zero percent) "
                    "you will copy the source to the destination.");
    return *percentage;
}

double factorOf(double percentage)
{
    constexpr double largestPercentage = 1e12;
    if (std::abs(percentage) > largestPercentage)
        throw Error("The increase/decrease is too large.  Please correct and try again.");
    return (percentage + 100) / 100;
}

double factorOf(const QString& ownConversionFactor, double sessionConversionFactor)
{
    const auto own = parseNumber(ownConversionFactor);
    if (!own)
        throw Error(notNumeric);
    if (sessionConversionFactor == 0)
        throw Error("A user defined conversion factor cannot be applied while the session's conversion "
                    "factor is 0.  Please correct it in the RBRVS settings.");
    return factorOf((*own - sessionConversionFactor) / sessionConversionFactor * 100);
}

} // namespace velumo
