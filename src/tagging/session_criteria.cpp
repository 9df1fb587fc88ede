#include "tagging/session_criteria.h"

#include "db/text_search.h"

#include <algorithm>
#include <map>

namespace velumo {
namespace {

constexpr const char* allCodes = "ALL CODES/ALL SPECIALTIES";
/// Each stored specialty starts with a number, as in "01-".
constexpr int specialtyPrefix = 3;

std::optional<CodeRange> sectionRange(const QString& choice)
{
    static const std::map<QString, CodeRange> sections{
        {"SURGERY (10000 - 69999)", {"10000", "69999"}},
        {"SURGERY (10040 - 69979)", {"10040", "69979"}},
        {"RADIOLOGY (70000 - 79999)", {"70000", "79999"}},
        {"PATHOLOGY (80000 - 89999)", {"80000", "89999"}},
        {"MEDICINE (90000 - 99999)", {"90000", "99999"}},
        {"EVALUATION AND MANAGEMENT (99201 - 99499)", {"99201", "99499"}},
    };
    const auto found = sections.find(choice);
    return found == sections.end() ? std::nullopt : std::optional(found->second);
}

QStringList capIndicators()
{
    return {"Y", "YC"};
}

Sql anyAboveZero(const QString& columnPrefix)
{
    QStringList alternatives;
    for (int number = 1; number <= userColumnCount; ++number)
        alternatives += QString("%1%2 > 0").arg(columnPrefix).arg(number);
    return alternatives.join(" OR ");
}

Listing orderedBy(Listing codes, const char* order)
{
    codes.order = order;
    return codes;
}

} // namespace

Listing codesWithUserFee(const TagTarget& target, const QString& exclusion)
{
    return target.codes.narrowed(allOf({anyAboveZero("S"), lacksText("Desc", exclusion)}));
}

Listing codesWithFrequency(const TagTarget& target, const QString& exclusion)
{
    return target.codes.narrowed(allOf({anyAboveZero("Freq"), lacksText("Desc", exclusion)}));
}

QStringList specialtyChoices(Database& db)
{
    QStringList choices;
    for (const QString& stored : db.texts("SELECT SPECDESC FROM specdesc ORDER BY rowid")) {
        if (stored.size() > specialtyPrefix)
            choices += stored.mid(specialtyPrefix);
    }
    std::ranges::stable_sort(choices, {}, [](const QString& choice) { return choice.left(3); });
    choices.prepend(allCodes);
    return choices;
}

bool isSpecialtyName(const QString& choice)
{
    return choice != allCodes && !sectionRange(choice);
}

Listing codesOfSpecialty(const TagTarget& target, const QString& choice, const QString& exclusion)
{
    if (choice == allCodes)
        return orderedBy(target.codes.narrowed(lacksText("Desc", exclusion)), "CPT, rowid");
    if (const std::optional<CodeRange> range = sectionRange(choice))
        return codesInRange(target, *range, exclusion);
    const Sql listed = "CPT IN (SELECT FirstOfHCPCS FROM specfreq" + where(isLike("SPECDESC", choice)) + ")";
    return orderedBy(target.codes.narrowed(allOf({listed, lacksText("Desc", exclusion)})),
                     R"(CPT, "MOD", rowid)");
}

QStringList statusChoices(Database& db)
{
    return db.texts("SELECT DISTINCT Status FROM " + db.table(masterTable) + where(lacksText("Status", "g")) +
                    " ORDER BY Status") +
           capIndicators();
}

Listing codesWithStatus(const TagTarget& target, const QString& choice)
{
    return target.codes.narrowed(
        {capIndicators().contains(choice) ? "opps_cap_ind = ?" : "Status = ?", {choice}});
}

Listing gapCodes(const TagTarget& target)
{
    return target.codes.narrowed(holdsText("Status", "g"));
}

Listing codesWithSiteDifference(const TagTarget& target)
{
    return target.codes.narrowed("FTTOTAL <> NFTTOTAL");
}

} // namespace velumo
