#include "export/code_sets/table_exports.h"

#include "app/helpers.h"
#include "app/listings.h"
#include "formats/numbers.h"

namespace velumo {
namespace {

using Col = ExportColumn;

void writeTable(const AppState& state, const Listing& rows, const QString& table,
                const ExportColumns& columns, ExportJob& job)
{
    writeLayout(state, {.rows = rows, .columns = columns, .accessTable = table}, job);
}

Value stripped(const Value& value)
{
    return StripNameChars(value.text());
}

Value wholeCents(const Value& value)
{
    const auto amount = value.number();
    return amount ? Value(Round(*amount, 2)) : value;
}

} // namespace

void ExportDME(const AppState& state, Codes codes, ExportJob& job)
{
    const bool text = job.kind == FileKind::Text;
    Listing rows = codesOf(state.listing(CodeSetId::DME), codes);
    // Only the text file of all codes is sorted.
    if (!text || codes == Codes::Tagged)
        rows.order = "rowid";
    writeTable(state, rows, "DMEPOS Export",
               {Col("Tag"), Col("HCPCS"), Col("MOD", {}, "Mod"), Col("MOD2", {}, "Mod2"), Col("JURIS"),
                Col("CATG"), Col("Ceiling"), Col("Floor"), Col("State", {}, "STATE"),
                Col("Description").as(text ? stripped : ValueForm()), Col("Codemod")},
               job);
}

void ExportLAB(const AppState& state, Codes codes, ExportJob& job)
{
    writeTable(state, codesOf(state.listing(CodeSetId::LAB), codes), "Lab Fees Export",
               {Col("Tag"), Col("HCPCS"), Col("MOD", {}, "Mod"), Col("NationalLimit"), Col("MidPoint"),
                Col("labfloor", {}, "LabFloor"), Col("STATE"), Col("Description"), Col("Codemod")},
               job);
}

void ExportJCD(const AppState& state, Codes codes, ExportJob& job)
{
    ExportColumns fees{
        Col("Tag"), Col("HCPCS"), Col("Mod"), Col("DOSAGE", {}, "Dosage"), Col("MMA", "ASP", "ASP Fee"),
        Col("PAR"), Col("NONPAR")};
    if (job.kind == FileKind::Text)
        fees.emplace_back("LC");
    writeTable(state, codesOf(state.listing(CodeSetId::JCD), codes), "JCD Export",
               fees + ExportColumns{Col("Description"), Col("Codemod"), Col("ESRD_Limit").numeric(),
                                    Col("Vaccine_AWP_percent"), Col("VaccineLimit"),
                                    Col("Infusion_AWP_percent"), Col("DMEInfusion_Limit"),
                                    Col("Blood_AWP_percent"), Col("BloodLimit").numeric()},
               job);
}

void ExportASC(const AppState& state, Codes codes, ExportJob& job)
{
    writeTable(state, codesOf(state.listing(CodeSetId::ASC), codes), "ASC Export",
               {Col("Tag"), Col("CODE"), Col("Desc", {}, "Description"), Col("mult", {}, "Multiplier"),
                Col("comment", {}, "Comment"), Col("pay_ind", {}, "PayIndicator"),
                Col("weight", {}, "Weight"), Col("windex", {}, "Windex"),
                Col("ASCPAYRATE").as(formatted(u"###,###.00"))},
               job);
}

void ExportDRG(const AppState& state, Codes codes, ExportJob& job)
{
    const ValueForm rate = job.kind == FileKind::Text ? nullAsZero(wholeCents) : wholeCents;
    writeTable(state, codesOf(state.listing(CodeSetId::DRG), codes), "DRG Export",
               {Col("Tag"), Col("DRG"), Col("MDC"), Col("DRGTYPE"), Col("IND"), Col("DESC"), Col("GMLOS"),
                Col("AMLOS"), Col("ARW"), Col("DRG Rate").as(rate)},
               job);
}

void ExportOppsFees(const AppState& state, Codes codes, ExportJob& job)
{
    const Listing capped = oppsListing(state.session().pricing, state.parameter("CARRIER").text(),
                                       state.parameter("Loc").text());
    writeTable(state, codesOf(capped, codes), "OPPS Export",
               {Col("CPT"), Col("MOD", {}, "Mod"), Col("NFTTOTAL", "OPPS Non Facility Fee"),
                Col("FTTOTAL", "OPPS Facility Fee")},
               job);
}

void ExportLocality(const AppState& state, Codes /*codes*/, ExportJob& job)
{
    ExportColumns columns;
    for (const QString name :
         {"State", "ST", "DESC", "county", "carrier", "loccode", "work", "pract", "malp"})
        columns.emplace_back(name, name, name.toUpper());
    writeTable(state, {.table = "LOCATION", .order = "state, rowid"}, "Locality Export", columns, job);
}

void ExportZip(const AppState& state, Codes /*codes*/, ExportJob& job)
{
    writeTable(state, {.table = "ZIP_GPCI", .order = "STATE, rowid"}, "ZIP_GPCI Export",
               {Col("ZIPCODE"), Col("CARRIER"), Col("LOCALITY"), Col("RURAL IND"), Col("VERSION"),
                Col("WORK"), Col("PRACT"), Col("MALP"), Col("STATE"), Col("COUNTY"), Col("DESC")},
               job);
}

} // namespace velumo
