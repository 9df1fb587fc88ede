#include "reports/fee_reports.h"

#include "app/captions.h"
#include "app/listings.h"
#include "formats/numbers.h"
#include "formats/sql_types.h"

namespace velumo {
namespace {

/// A zero is three dashes in the first and nothing in the second.
constexpr const char* feeFormat = R"(###,##0.00;;\-\-\-)";
constexpr const char* moneyFormat = "###,##0.00;;";

ReportColumn amount(const QString& field, const QString& heading, const QString& format = feeFormat)
{
    return {field, heading, Content::Number, format};
}

ReportColumn description(const QString& field)
{
    return {field, "Description", Content::Prose};
}

struct ReportField {
    QString name;
    ReportColumn column;
};

std::vector<ReportField> reportFields(const AppState& state)
{
    std::vector<ReportField> fields;
    const auto add = [&fields](const ReportColumn& column, const QString& name = {}) {
        fields.push_back({name.isEmpty() ? column.heading : name, column});
    };
    add({"CPT", "Code"});
    add(description("DESC"));
    for (const Fee fee : allFees)
        add(amount(feeField(fee), feeTitle(fee)));
    add(amount("NFTTOTAL", "Total Non Facility RBRVS Units"));
    add(amount("FTTOTAL", "Total Facility RBRVS Units"));
    add(amount("WORKZ", "Work RVU"));
    add({"GLOBAL", "Global Fee Period"});

    const QStringList captions = mainCaptions(state);
    for (int i = 1; i <= userColumnCount; ++i)
        add(amount(QString("S%1").arg(i), captions[main_field::firstSchedule + i - 1], moneyFormat),
            QString("User Schedule %1").arg(i));
    for (int i = 1; i <= userColumnCount; ++i)
        add({QString("Freq%1").arg(i), captions[main_field::firstFrequency + i - 1], Content::Number},
            QString("Frequency%1").arg(i));
    add({"USRDF", captions[main_field::userField]}, "User Field");
    return fields;
}

bool showsTagged(const AppState& state, CodeSetId id)
{
    return state.taggedOnly() && codeSetOf(state.view()) == id;
}

Listing shownCodes(const AppState& state, CodeSetId id)
{
    return showsTagged(state, id) ? state.listing(id).narrowed(isTagged) : state.listing(id);
}

/// The OPPS table has dollars in place of the total units and none of the user's values, so these fields are
/// taken from the session's row for the code.
void borrowSessionFields(Listing& opps, const Session& session)
{
    std::vector<int> borrowed{opps.fieldNumber("NFTTOTAL"), opps.fieldNumber("FTTOTAL"),
                              main_field::userField};
    for (int i = 0; i < userColumnCount; ++i)
        borrowed.insert(borrowed.end(), {main_field::firstSchedule + i, main_field::firstFrequency + i});
    for (const int number : borrowed) {
        Field& field = opps.fields[number];
        field.expression =
            QString("(SELECT own.%1 FROM %2 AS own WHERE own.CODEMOD = %3.CODEMOD)")
                .arg(quotedName(field.name), quotedName(session.strSessionTable), quotedName(opps.table));
    }
}

std::vector<ReportColumn> codeSetColumns(const AppState& state, CodeSetId id)
{
    const QString place = codeSet(id).hasStates() ? state.state(id) : QString();
    switch (id) {
    case CodeSetId::DME:
        return {{"HCPCS", "HCPCS"},
                {"Mod", "Mod"},
                {"Mod2", "Mod2"},
                description("Description"),
                {"JURIS", "Jurisdiction"},
                {"CATG", "Category"},
                amount("Ceiling", "Ceiling", moneyFormat),
                amount("Floor", "Floor", moneyFormat),
                amount("STATE", place + " Fee", moneyFormat),
                amount("STATE_R", place + " Rural")};
    case CodeSetId::LAB:
        return {{"HCPCS", "HCPCS"},
                {"Mod", "Mod"},
                description("Description"),
                amount("NationalLimit", "National Limit", moneyFormat),
                amount("STATE", place + " Fee", moneyFormat)};
    case CodeSetId::JCD:
        return {{"HCPCS", "HCPCS"},
                {"Mod", "Mod"},
                description("Description"),
                {"Dosage", "Dosage", Content::Prose},
                amount("MMA", "ASP Fee"),
                amount("PAR", place + " Participating"),
                amount("NONPAR", place + " Non Participating"),
                amount("LC", place + " Limiting")};
    case CodeSetId::ASC:
        return {{"CODE", "Code"},
                description("Desc"),
                {"mult", "Subject to Multiple Procedure Discounting"},
                {"comment", "Comment Indicator"},
                {"pay_ind", "Payment Indicator"},
                amount("weight", "Payment Weight", "0.0000"),
                amount("ASCPAYRATE", "Local ASC Payment Rate", moneyFormat),
                amount("trans_payment", "National ASC Payment Rate", moneyFormat)};
    case CodeSetId::RBRVS:
    case CodeSetId::DRG:
        break;
    }
    throw Error(QString("There is no code set report for the %1 view.").arg(codeSet(id).title));
}

} // namespace

QStringList reportFieldNames(const AppState& state)
{
    QStringList names;
    for (const ReportField& field : reportFields(state))
        names += field.name;
    return names;
}

Report sessionReport(const AppState& state, const QString& title, const QList<int>& fields)
{
    const std::vector<ReportField> all = reportFields(state);
    std::vector<ReportColumn> columns;
    for (const int field : fields) {
        columns.push_back(all.at(field).column);
        if (field == codeField)
            columns.push_back({"MOD", "Mod"});
    }

    const bool opps = state.view() == View::OPPS;
    Listing listing = shownCodes(state, CodeSetId::RBRVS);
    if (opps)
        borrowSessionFields(listing, state.session());
    Report report = listingReport(state, title, listing, std::move(columns));
    report.details += QString("Conversion factor: %1  |  %2")
                          .arg(Format(state.session().pricing.dblEffConvFactor, u"0.0000"),
                               scopeText(state, CodeSetId::RBRVS));
    if (opps)
        report.details += "The participating fees are the OPPS caps, and the other fees follow from them.";
    return report;
}

Report codeSetReport(const AppState& state, CodeSetId id)
{
    Report report =
        listingReport(state, codeSet(id).title + " Report", shownCodes(state, id), codeSetColumns(state, id));
    report.details += pricingText(state, id) + "  |  " + scopeText(state, id);
    const auto firstProse = std::ranges::find(report.columns, Content::Prose, &ReportColumn::content);
    report.keyColumns = static_cast<int>(firstProse - report.columns.begin());
    return report;
}

QString pricingText(const AppState& state, CodeSetId id)
{
    if (codeSet(id).hasStates())
        return "State: " + state.state(id);
    QString text = "Wage index: " + Format(state.wageIndex(), u"0.0000");
    const std::vector<WageArea> areas = state.wageAreas();
    if (const qint64 chosen = state.parameter("ASCCURMSA").integer();
        chosen > 0 && chosen < std::ssize(areas))
        text += QString(" (%1)").arg(areas[chosen].name);
    return text;
}

QString scopeText(const AppState& state, CodeSetId id)
{
    if (id == CodeSetId::RBRVS && state.view() == View::OPPS)
        return "Codes with an OPPS cap";
    return showsTagged(state, id) ? "Tagged codes only" : "All codes";
}

} // namespace velumo
