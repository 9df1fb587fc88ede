#include "schedules/sources.h"

namespace velumo {
namespace {

Sources rvuSources(const Session& session)
{
    const Pricing& pricing = session.pricing;
    const QString locality = " (" + session.geoloc + ")";
    return {{"Total Non-Facility RVU", "NFTTOTAL"},
            {"Total Facility RVU", "FTTOTAL"},
            {"Total Adjusted Non-Facility RVU" + locality, localUnitsSql("NFTPERVU", pricing)},
            {"Total Adjusted Facility RVU" + locality, localUnitsSql("FTPERVU", pricing)},
            {"Work RVU (National)", "WORKZ"},
            {"Practice Non Facility RVU (National)", "NFTPERVU"},
            {"Practice Facility RVU (National)", "FTPERVU"},
            {"Malpractice RVU (National)", "MRVU"},
            {"Work RVU Adjusted" + locality, "WORKZ * " + bound(pricing.dblWorkGPCI)},
            {"Practice Non Facility RVU Adjusted" + locality, "NFTPERVU * " + bound(pricing.dblPracGPCI)},
            {"Practice Facility RVU Adjusted" + locality, "FTPERVU * " + bound(pricing.dblPracGPCI)},
            {"Malpractice RVU Adjusted" + locality, "MRVU * " + bound(pricing.dblMalpGPCI)}};
}

} // namespace

QStringList captionsOf(const Sources& sources)
{
    QStringList captions;
    for (const Source& source : sources)
        captions += source.caption;
    return captions;
}

QStringList userColumnNames(UserColumns kind)
{
    QStringList names;
    for (int number = 1; number <= userColumnCount; ++number)
        names += QString(kind == UserColumns::Schedules ? "S%1" : "Freq%1").arg(number);
    return names;
}

Sources userColumns(const AppState& state, UserColumns kind)
{
    const QString setting = kind == UserColumns::Schedules ? "S%1NAME" : "F%1NAME";
    Sources columns;
    for (const QString& name : userColumnNames(kind)) {
        const Value caption = state.sessionSetting(setting.arg(columns.size() + 1));
        columns.push_back({caption.isNull() ? name : caption.text(), name});
    }
    return columns;
}

Sources feeSources(const AppState& state)
{
    const Listing shown = state.listing(CodeSetId::RBRVS);
    const auto asShown = [&shown](Fee fee) {
        return Source{feeTitle(fee), shown.fields[shown.fieldNumber(feeField(fee))].expression};
    };
    if (state.view() == View::OPPS)
        return {asShown(Fee::NPART), asShown(Fee::FPART)};

    Sources sources;
    std::ranges::transform(allFees, std::back_inserter(sources), asShown);
    std::ranges::copy(rvuSources(state.session()), std::back_inserter(sources));
    std::ranges::copy(userColumns(state, UserColumns::Schedules), std::back_inserter(sources));
    return sources;
}

} // namespace velumo
