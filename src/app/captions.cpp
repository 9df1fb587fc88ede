/*
 * Names the fields of the main listing and formats the quick fee. mainCaptions() starts from the
 * field names, which COLSTRUCT and then the session's own names overwrite, so that order matters.
 * feeChoices() takes its schedule titles from there, and the field number of a choice, stored as
 * VelumoCOL, tells quickFeeText() which value to show.
 */
#include "app/captions.h"

#include "app/listings.h"
#include "formats/numbers.h"

namespace velumo {

QStringList mainCaptions(const AppState& state)
{
    QStringList captions;
    // Only the names are used, so an empty table name and default pricing will do.
    for (const Field& field : sessionListing({}, {}).fields)
        captions += field.name;
    const auto rename = [&captions](qint64 field, const Value& caption) {
        // Numbers from COLSTRUCT that lie outside the listing are skipped, and a null caption
        // keeps the earlier name.
        if (field >= 0 && field < captions.size() && !caption.isNull())
            captions[field] = caption.text();
    };

    for (const Row& column : state.dbMain().rows("SELECT COLNO, COLCAP FROM COLSTRUCT"))
        rename(column[0].integer(), column[1]);
    const Record session = sessionRow(state.dbMain(), state.session().strCurSession);
    for (int i = 0; i < userColumnCount; ++i) {
        // For i = 0 this puts S1NAME on field 44 and the next line puts F1NAME on field 49.
        rename(main_field::firstSchedule + i, session[QString("S%1NAME").arg(i + 1)]);
        rename(main_field::firstFrequency + i, session[QString("F%1NAME").arg(i + 1)]);
    }
    rename(main_field::userField, session["OPTName"]);
    return captions;
}

std::vector<FeeChoice> feeChoices(const AppState& state)
{
    std::vector<FeeChoice> choices;
    choices.reserve(allFees.size() + userColumnCount);
    for (const Fee fee : allFees)
        choices.push_back({feeTitle(fee), main_field::firstFee + static_cast<int>(fee)});
    const QStringList captions = mainCaptions(state);
    for (int field = main_field::firstSchedule; field < main_field::firstSchedule + userColumnCount; ++field)
        choices.push_back({captions[field], field});
    return choices;
}

QString quickFeeText(const AppState& state)
{
    const RecordView& codes = state.records(CodeSetId::RBRVS);
    if (codes.count() == 0)
        return {};
    return '$' + Format(codes.value(static_cast<int>(state.sessionSetting("VelumoCOL").integer())), u"#0.00");
}

} // namespace velumo
