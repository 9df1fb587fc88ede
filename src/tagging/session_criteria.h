// The further criteria that only a session's codes can be chosen by, and the lists that they offer.
#pragma once

#include "tagging/criteria.h"

namespace velumo {

/// The codes with a fee above 0 in any of the user's schedules.
Listing codesWithUserFee(const TagTarget& target, const QString& exclusion);
Listing codesWithFrequency(const TagTarget& target, const QString& exclusion);

/// The entry for all codes, then the specialties and code sections by their first three letters.
QStringList specialtyChoices(Database& db);
/// False for the entry for all codes and for a section such as "MEDICINE (90000 - 99999)".
bool isSpecialtyName(const QString& choice);
Listing codesOfSpecialty(const TagTarget& target, const QString& choice, const QString& exclusion);

/// The statuses of the national codes but the GAP ones, then the values of the OPPS cap indicator.
QStringList statusChoices(Database& db);
Listing codesWithStatus(const TagTarget& target, const QString& choice);
Listing gapCodes(const TagTarget& target);

/// The codes that pay differently in the office and in a facility.
Listing codesWithSiteDifference(const TagTarget& target);

} // namespace velumo
