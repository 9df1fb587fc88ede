/*
 * Describes the grid's columns for the current view. The companion code sets have fixed lists, of
 * which some vary with the state or with how the view was reached. The main columns are generated
 * from the fields of the RBRVS listing, then overlaid with stored widths, visibility and
 * alignments, and in the OPPS view with fixed visibility. A main column's position is its field
 * number, so the constants, the stored comma lists and the rows of COLSTRUCT must all follow the
 * order of that listing.
 */
#include "main_window/grid_columns.h"

#include "app/captions.h"
#include "app/listings.h"

namespace velumo {
namespace {

using GridColumns = std::vector<GridColumn>;

// The part after the second semicolon is for zero: nothing, one dash, or three dashes and two
// spaces. A backslash makes the next character literal, and the spaces move the dashes away from
// the right edge.
constexpr const char* zeroBlank = "###,##0.00;;";
constexpr const char* zeroDash = R"(###,##0.00;;\-)";
constexpr const char* zeroDashes = R"(###,##0.00;;\-\-\-\ \ )";
constexpr const char* percentage = "##%;";

// Positions in the RBRVS listing, counted from 0. A field inserted there before one of them shifts
// it, and the formats and visibility would then land on the wrong columns.
constexpr int statusField = 4;
constexpr int shortDescriptionField = 5;
constexpr int longDescriptionField = 6;
constexpr int firstRvuField = 7;
constexpr int nonFacilityTotalField = 16;
constexpr int leastDescriptionWidth = 2400;

GridColumn amount(QString field, QString caption, int width, const char* format)
{
    return {std::move(field), std::move(caption), width, Align::Right, format};
}

GridColumn filling(QString field, QString caption, int width = leastDescriptionWidth)
{
    return {.field = std::move(field), .caption = std::move(caption), .width = width, .fills = true};
}

GridColumn hidden(QString field)
{
    return {.field = std::move(field), .visible = false};
}

// The end is exclusive: with first 20 and count 3 it accepts 20, 21 and 22.
bool isAmong(int field, int first, int count)
{
    return field >= first && field < first + count;
}

/// The OPPS view shows its two caps, and none of the columns that belong to a session.
void applyOppsRules(GridColumns& columns)
{
    columns[nonFacilityTotalField].visible = false;
    columns[main_field::userField].visible = false;
    // There are two runs of userColumnCount columns from firstSchedule on, and both are hidden.
    // mainFormat gives its format to the first run only.
    for (int i = 0; i < 2 * userColumnCount; ++i)
        columns[main_field::firstSchedule + i].visible = false;
    // Switched on whatever the stored visibility says, so this must run after the columns have
    // been built.
    for (const Fee fee : {Fee::NPART, Fee::FPART})
        columns[main_field::firstFee + static_cast<int>(fee)].visible = true;
}

void applyAlignments(Database& db, GridColumns& columns)
{
    // The index is the stored code: 0 is left, 1 is right and 2 is centre.
    constexpr std::array byCode{Align::Left, Align::Right, Align::Centre};
    for (const Row& stored : db.rows("SELECT COLNO, COLAL FROM COLSTRUCT")) {
        // A negative number becomes a very large one in this cast, so the single comparison below
        // rejects it as well. A row with an unknown field or code is passed over, and the column
        // keeps the alignment it had.
        const auto field = static_cast<size_t>(stored[0].integer());
        const auto code = static_cast<size_t>(stored[1].integer());
        if (field < columns.size() && code < byCode.size())
            columns[field].align = byCode[code];
    }
}

const char* mainFormat(int field)
{
    // One range covers everything from the first RVU field to the last fee, so a field placed
    // between them is formatted as an amount too. Fields 0 to 6 get no format.
    if (field >= firstRvuField && field < main_field::firstFee + std::ssize(allFees))
        return zeroDashes;
    return isAmong(field, main_field::firstSchedule, userColumnCount) ? zeroBlank : "";
}

GridColumns mainColumns(const AppState& state)
{
    const bool opps = state.view() == View::OPPS;
    // The OPPS view takes its visibility from the first row of SESSIONS, not from the current
    // session. The widths below come from the current session in both cases.
    const Value visibility = opps ? state.dbMain().scalar("SELECT COLVS FROM SESSIONS ORDER BY rowid")
                                  : state.sessionSetting("COLVS");
    const QStringList shown = visibility.text().split(',');
    const QStringList widths = state.sessionSetting("COLWS").text().split(',');
    // Must hold a caption for each field of the listing, since captions[i] is read without a
    // check. The two stored lists may be shorter, because value(i) gives an empty string past
    // their end.
    const QStringList captions = mainCaptions(state);

    GridColumns columns;
    for (const Field& field : state.listing(CodeSetId::RBRVS).fields) {
        const auto i = static_cast<int>(columns.size());
        const bool describes = i == shortDescriptionField || i == longDescriptionField;
        // The status column is shown whatever COLVS says, and the two descriptions ignore COLWS
        // because they fill the free space. For the others a missing or unreadable width becomes
        // 0: with "420,735" stored, field 2 gets 0.
        columns.push_back({.field = field.name,
                           .caption = captions[i],
                           .width = describes ? leastDescriptionWidth : widths.value(i).toShort(),
                           .format = mainFormat(i),
                           .visible = i == statusField || Value(shown.value(i).trimmed()).isTrue(),
                           .locked = i < main_field::firstSchedule,
                           .fills = describes});
    }
    applyAlignments(state.dbMain(), columns);
    // Has the last word on visibility, as it overrides what was read from COLVS.
    if (opps)
        applyOppsRules(columns);
    return columns;
}

GridColumns dmeColumns(const AppState& state)
{
    const QString name = state.state(CodeSetId::DME);
    GridColumn rural = amount("STATE_R", name + " Rural", 1050, state.taggedOnly() ? zeroDashes : zeroDash);
    // A state without rural ZIP codes gets a placeholder in this column. It is longer in the
    // tagged list, in step with the format chosen above.
    if (ruralZipCodes(state).isEmpty())
        rural.placeholder = state.taggedOnly() ? "-----" : "-";
    return {{"Tag", "Tag", 420, Align::Centre},
            {"HCPCS", "HCPCS", 735},
            {"Mod", "Mod", 510},
            {"Mod2", "Mod2", 510},
            {"JURIS", "Jurisdiction", 900},
            {"CATG", "Category", 780},
            amount("Ceiling", "Ceiling", 1005, zeroBlank),
            amount("Floor", "Floor", 1050, zeroBlank),
            amount("STATE", "State - " + name, 1050, zeroBlank),
            rural,
            filling("Description", "Description")};
}

// Right after the view is entered a zero in the state's column shows as a dash, later as a blank.
// The two hidden fields are listed without a caption or a width.
GridColumns labColumns(const QString& state, bool justEntered)
{
    return {{"Tag", "TAG", 435, Align::Centre},
            {"HCPCS", "HCPCS", 735},
            {"Mod", "Mod", 585},
            amount("NationalLimit", "NationalLimit", 1335, zeroBlank),
            hidden("MidPoint"),
            hidden("LabFloor"),
            amount("STATE", "State - " + state, 1200, justEntered ? zeroDash : zeroBlank),
            filling("Description", "Description")};
}

// The state goes into three captions only, while the field names stay the same for each state:
// "XX" gives "XX Participating", "XX Non Participating" and "XX Limiting".
GridColumns jCodeColumns(const QString& state)
{
    return {{"Tag", "Tag", 435, Align::Centre},
            {"HCPCS", "HCPCS", 735},
            hidden("Mod"),
            {"Dosage", "Dosage", 1200, Align::Left, R"(##;;\-\-\-\ \ )"},
            amount("MMA", "ASP Fee", 1000, zeroDashes),
            amount("PAR", state + " Participating", 1000, zeroDashes),
            amount("NONPAR", state + " Non Participating", 1000, zeroDashes),
            amount("LC", state + " Limiting", 1000, zeroDashes),
            hidden("Description"),
            hidden("CODEMOD"),
            amount("ESRD_Limit", "ESRD Limit", 1000, zeroDashes),
            amount("Vaccine_AWP_percent", "Vaccine AWP % ", 800, percentage),
            amount("VaccineLimit", "Vaccine Limit", 1000, zeroDashes),
            amount("Infusion_AWP_percent", "Infusion AWP % ", 800, percentage),
            amount("DMEInfusion_Limit", "DME Infusion Lmt", 1200, zeroDashes),
            amount("Blood_AWP_percent", "Blood AWP % ", 800, percentage),
            amount("BloodLimit", "Blood Limit", 1000, zeroDashes),
            filling("notes", "Notes", 1500)};
}

GridColumns ascColumns()
{
    return {{"Tag", "Tag", 495, Align::Centre},
            {"CODE", "Code", 1005},
            filling("Desc", "Description"),
            {"mult", "Subject to Multiple Procedure Discounting", 2100, Align::Centre},
            {"comment", "Comment Indicator", 1005, Align::Centre},
            {"pay_ind", "Payment Indicator", 1005, Align::Centre},
            hidden("windex"),
            {"weight", "Payment Weight", 1200, Align::Right},
            amount("ASCPAYRATE", "Local  ASC Payment Rate", 1365, zeroBlank),
            amount("trans_payment", "National ASC Payment Rate", 1365, zeroBlank)};
}

// Only the payment goes through amount. The relative weight is left without a format, as two
// decimals would round it.
GridColumns drgColumns()
{
    return {{"Tag", "Tag", 420, Align::Centre},
            {"DRG", "DRG", 600},
            {"MDC", "MDC", 510},
            {"DRGTYPE", "Type", 735},
            {"IND", "Ind", 480},
            filling("Desc", "Description"),
            {"GMLOS", "GMLOS", 960},
            {"AMLOS", "AMLOS", 960},
            {"ARW", "Relative Weight", 870},
            amount("DRG Rate", "DRG Payment", 1260, zeroBlank)};
}

} // namespace

// justEntered matters to the lab columns alone. The switch has no default, so a compiler can warn
// when a new code set is not handled; RBRVS leaves it for the return at the end.
std::vector<GridColumn> columnsOfView(const AppState& state, bool justEntered)
{
    switch (const CodeSetId id = codeSetOf(state.view())) {
    case CodeSetId::DME:
        return dmeColumns(state);
    case CodeSetId::LAB:
        return labColumns(state.state(id), justEntered);
    case CodeSetId::JCD:
        return jCodeColumns(state.state(id));
    case CodeSetId::ASC:
        return ascColumns();
    case CodeSetId::DRG:
        return drgColumns();
    case CodeSetId::RBRVS:
        break;
    }
    return mainColumns(state);
}

// Both lists are joined in the order of COLNO because mainColumns reads them by position: widths
// 420, 735 and 510 become "420,735,510", and field 1 gets 735. Only the default session is
// written; the others keep their settings.
void ResetColumnSettings(Database& db)
{
    db.update("SESSIONS",
              {{"COLWS", db.texts("SELECT COLWS FROM COLSTRUCT ORDER BY COLNO").join(',')},
               {"COLVS", db.texts("SELECT COLSTADEF FROM COLSTRUCT ORDER BY COLNO").join(',')}},
              isSession(defaultSession));
}

// An empty list means that the state has no rural ZIP codes, which is what dmeColumns tests for.
QStringList ruralZipCodes(const AppState& state)
{
    return state.dbMain().texts(
        {"SELECT ZIP FROM DME_R_ZIP WHERE STATE = ? ORDER BY ZIP", {state.state(CodeSetId::DME)}});
}

} // namespace velumo
