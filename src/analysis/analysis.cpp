#include "analysis/analysis.h"

#include "app/listings.h"
#include "formats/numbers.h"
#include "formats/sql_types.h"

namespace velumo {
namespace {

/// Enough for any frequency, and few enough to drop the noise of a long sum.
constexpr int frequencyPlaces = 6;

Sql expressionOf(const Field& field)
{
    return field.isStored() ? Sql(quotedName(field.name)) : "(" + field.expression + ")";
}

} // namespace

Analysis analyse(Database& db, const Session& session, const AnalysisChoice& choice)
{
    const Listing all = sessionListing(session.strSessionTable, session.pricing);
    const Sql fee = expressionOf(all.fields.at(choice.fee));
    const Sql frequency = expressionOf(all.fields.at(choice.frequency));
    // Half a cent is rounded away from zero, as by hand and as money is shown.
    const Sql revenue = "RoundAsFormatted(" + fee + " * " + frequency + ", 2)";

    Listing billed = all.only({"CPT", "MOD", "DESC"}).narrowed(frequency + " <> 0");
    const Row sums =
        db.rows("SELECT count(*), total(" + frequency + "), total(" + revenue + ")" + billed.from()).front();
    const double gross = Round(sums[2].number().value_or(0), 2);

    billed.fields.insert(billed.fields.end(), {{"Fee", fee},
                                               {"Frequency", frequency},
                                               {"Revenue", revenue},
                                               {"Share", revenue + " / nullif(" + bound(gross) + ", 0)"}});
    return {.listing = std::move(billed),
            .codes = sums[0].integer(),
            .frequency = Round(sums[1].number().value_or(0), frequencyPlaces),
            .gross = gross};
}

} // namespace velumo
