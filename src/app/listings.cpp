/*
 * Describes what each view queries, without running anything: a function returns a Listing of
 * table, fields, filter and order. A field given by name alone is a stored column, while a name
 * with an expression is computed under that name. The main listing joins two lists of names around
 * the six fees, and oppsListing() reuses it with other fee expressions. The companion sets go
 * through listingOf(), which takes table and order from the code set.
 */
#include "app/listings.h"

#include "formats/sql_types.h"
#include "platform/error.h"

namespace velumo {
namespace {

// These 19 names take the numbers 0 to 18, which puts the first fee at main_field::firstFee, 19.
// Names are parted by exactly one blank, since split() would turn a second one into a nameless
// field.
constexpr const char* fieldsBeforeFees =
    "Tag CODEMOD CPT MOD STATUS DESC LDESC WORKZ FRBPERVU NFBPERVU NFTPERVU NFRBPERVU FBPERVU FTPERVU MRVU "
    "NFRBTOTAL NFTTOTAL FRBTOTAL FTTOTAL";
// These follow the six fees and start at 25, which gives S1 number 44, Freq1 49 and USRDF 57, as
// main_field says. A name inserted or removed before them would shift the numbers that sessions
// have stored.
constexpr const char* fieldsAfterFees =
    "GLOBAL PCTCIND PREOP INTRAOP POSTOP MULTPROC BILATSURG ASSTSURG COSURG TEAMSURG PHYSSUPV BMIND BMCODE "
    "ENDOBASE CONVF CALCIND WORKC NRVUC FRVUC S1 S2 S3 S4 S5 Freq1 Freq2 Freq3 Freq4 Freq5 CWORK NOTES NAIND "
    "USRDF NAFIND OPPS_CAP_IND NOTUSEDIND";

Listing listingOf(CodeSetId id, std::vector<Field> fields, Sql filter = {})
{
    return {codeSet(id).table, std::move(fields), std::move(filter), codeSet(id).order};
}

Sql stateColumn(CodeSetId id, const QString& state, const QString& suffix = {})
{
    // A column name cannot be bound as a parameter and becomes part of the SQL text, so only a
    // state listed for the set gets through. "AK" with the suffix "_R" gives the column AK_R.
    if (!codeSet(id).states.contains(state))
        throw Error(QString("%1 has no state \"%2\".").arg(codeSet(id).title, state));
    return quotedName(state + suffix);
}

} // namespace

Listing sessionListing(const QString& table, const Pricing& pricing)
{
    // The order of the three steps below fixes the field numbers.
    Listing listing{.table = table, .order = codeSet(CodeSetId::RBRVS).order};
    for (const QString& name : QString(fieldsBeforeFees).split(' '))
        listing.fields.emplace_back(name);
    for (const Fee fee : allFees)
        listing.fields.emplace_back(feeField(fee), feeSql(fee, pricing));
    for (const QString& name : QString(fieldsAfterFees).split(' '))
        listing.fields.emplace_back(name);
    return listing;
}

Listing oppsListing(const Pricing& pricing, const QString& carrier, const QString& locality)
{
    Listing listing = sessionListing(oppsTable, pricing);
    // The fees are found by name and only their expressions change, so names and numbers stay
    // those of the main listing and captions and stored choices fit both.
    for (const Fee fee : allFees)
        listing.fields[listing.fieldNumber(feeField(fee))].expression = cappedFeeSql(fee);
    // The values are bound in the order of the question marks.
    listing.filter = {"carrier = ? AND locality = ?", {carrier, locality}};
    return listing;
}

Listing dmeListing(const QString& state)
{
    constexpr auto id = CodeSetId::DME;
    // The chosen state's columns appear under the fixed names STATE and STATE_R, so the field
    // names stay the same for each state.
    return listingOf(id, {"Tag",
                          "HCPCS",
                          "Mod",
                          "Mod2",
                          "JURIS",
                          "CATG",
                          "Ceiling",
                          "Floor",
                          {"STATE", stateColumn(id, state)},
                          {"STATE_R", stateColumn(id, state, "_R")},
                          "Description",
                          "CODEMOD",
                          "LDESC"});
}

Listing labListing(const QString& state)
{
    constexpr auto id = CodeSetId::LAB;
    // coalesce() falls back on Description only where LDESC is null; an empty LDESC stays empty.
    return listingOf(id, {"Tag",
                          "HCPCS",
                          "Mod",
                          "NationalLimit",
                          "MidPoint",
                          "LabFloor",
                          {"STATE", stateColumn(id, state)},
                          "Description",
                          {"LongDescription", "coalesce(LDESC, Description)"},
                          "CODEMOD"});
}

Listing jCodeListing(const QString& state)
{
    // One column feeds the participating fee, the two fees derived from it and the filter, so they
    // cannot refer to different states. The filter also drops codes whose fee is null, because a
    // comparison with null is not true.
    const Sql participating = stateColumn(CodeSetId::JCD, state);
    return listingOf(CodeSetId::JCD,
                     {"Tag",
                      "HCPCS",
                      "Mod",
                      "Dosage",
                      "MMA",
                      {"PAR", participating},
                      {"NONPAR", jCodeFeeSql(Charge::NonParticipating, participating)},
                      {"LC", jCodeFeeSql(Charge::Limiting, participating)},
                      "Description",
                      "CODEMOD",
                      "ESRD_Limit",
                      "Vaccine_AWP_percent",
                      "VaccineLimit",
                      "Infusion_AWP_percent",
                      "DMEInfusion_Limit",
                      "Blood_AWP_percent",
                      "BloodLimit",
                      "notes"},
                     participating + " > 0");
}

Listing ascListing(double wageIndex)
{
    // windex is the same bound number in each row, and the payment is computed from that number
    // too.
    return listingOf(CodeSetId::ASC, {"Tag",
                                      "CODE",
                                      "Desc",
                                      "mult",
                                      "comment",
                                      "pay_ind",
                                      "weight",
                                      {"windex", bound(wageIndex)},
                                      {"ASCPAYRATE", ascPaymentSql(wageIndex)},
                                      "trans_payment"});
}

Listing drgListing(double baseRate)
{
    return listingOf(CodeSetId::DRG, {"Tag",
                                      "DRG",
                                      "MDC",
                                      "DRGTYPE",
                                      "IND",
                                      "Desc",
                                      "GMLOS",
                                      "AMLOS",
                                      "ARW",
                                      {"DRG Rate", drgPaymentSql(baseRate)}});
}

} // namespace velumo
