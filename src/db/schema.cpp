/*
 * Describes the tables of the store as data: their columns, keys, indexes and defaults. Small
 * helpers build lists of like columns, and the + operator strings these together in the order
 * written. One function for each group of tables returns its definitions, and schema() joins the
 * groups into a single list on first use. Lookups by name search that list and point into it.
 */
#include "db/schema.h"

#include "db/code_set.h"

namespace velumo {
namespace {

using enum ColumnType;

// The left list is taken by value and extended, so a chain of + keeps the columns in reading
// order.
Columns operator+(Columns left, const Columns& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The size is stored with each column whatever its type, so number, date and Memo columns made
// without one carry 255 as well.
Columns typed(ColumnType type, const QStringList& names, int size = 255)
{
    Columns columns;
    for (const QString& name : names)
        columns.push_back({name, type, size});
    return columns;
}

Columns texts(const QStringList& names, int size = 255)
{
    return typed(Text, names, size);
}

Columns numbers(const QStringList& names)
{
    return typed(Double, names);
}

/// The pattern with each number of the range in place of "%1", padded with zeros to the given digits.
QStringList numbered(const QString& pattern, int first, int last, int digits = 1)
{
    // numbered("CV%1", 0, 25, 2) gives CV00 to CV25, while one digit gives S1 to S5. Both ends are
    // included, and a last number below the first gives an empty list.
    QStringList names;
    for (int number = first; number <= last; ++number)
        names += pattern.arg(number, digits, 10, QChar('0'));
    return names;
}

// Each setting is a column of its own, not a row of name and value, so a new setting means a new
// column. The table declares no key.
TableDefinition parameters()
{
    return {"PARMS_CL", typed(Long, {"SESCOUNT"}) + texts({"CURSES"}, 50) +
                            typed(Integer, {"CreateTables", "SHOW_DISC"}) +
                            texts({"CARRIER", "Loc", "DMESTATE", "LABSTATE", "JCDSTATE"}, 10) +
                            typed(Long, {"ASCCURMSA"}) + numbers({"ASCuserdef", "DRGCURBASE"}) +
                            typed(Long, {"GCOLOR", "bcolor"}) + typed(Date, {"dataupdate", "gapdate"}) +
                            numbers({"CURCONVF"}) + typed(Long, {"ExportCnt"}) + typed(Memo, {"exportpath"}) +
                            texts({"Last_Print", "DEFPRT"}) + numbers({"PCOLS", "PLENGTH", "PFSIZE"}) +
                            typed(YesNo, {"RememberPwd", "skippasswd"}) + texts(numbered("S%1", 1, 5), 25)};
}

TableDefinition sessions()
{
    // These 29 names, GDEC, CV00 to CV25, CV44 and CV45, are kept in a list because they are used
    // twice: for the YesNo columns and for their defaults.
    const QStringList flags = QStringList{"GDEC"} + numbered("CV%1", 0, 25, 2) + numbered("CV%1", 44, 45);
    TableDefinition table{
        .name = "SESSIONS",
        .columns = texts({"Session", "SESTAB"}, 50) + numbers({"CURCONVF", "CURCONVA"}) +
                   typed(YesNo, {"CURUSEADJ"}) + numbers({"CURWORKGPCI", "CURPRACGPCI", "CURMALPGPCI"}) +
                   texts({"GEOLOC"}) + texts({"SelectZip", "rualind"}, 10) + typed(Memo, {"COLWS", "COLVS"}) +
                   typed(Integer, {"VelumoCOL"}) + texts(numbered("S%1NAME", 1, 5), 25) +
                   texts(numbered("F%1NAME", 1, 5), 25) + texts({"OPTName"}, 25) + typed(YesNo, flags) +
                   numbers(numbered("CW%1", 2, 31, 2)),
        .key = {"Session"},
        .defaults = {{"CURCONVA", 0}},
        .exactColumns = {"Session"}};
    // Running over the same list gives a flag added above its default of 0 without a further
    // change.
    for (const QString& flag : flags)
        table.defaults[flag] = 0;
    return table;
}

// The columns of a priced code, shared by the master table and DATAOPPSVIEW, so a change here
// reaches both. The SQL fee expressions name WORKZ, MRVU, Calcflag, NF98WORK, F98WORK, NFTTOTAL
// and FTTOTAL literally; renaming one of these means changing the expressions as well.
Columns codeColumns()
{
    return texts({"Tag"}, 1) + texts({"CODEMOD"}, 8) + texts({"CPT"}, 6) + texts({"MOD"}, 2) +
           texts({"Status"}, 3) + texts({"NOTUSEDIND"}, 1) + texts({"Desc"}) +
           numbers({"WORKZ", "NFBPERVU", "NFRBPERVU"}) + texts({"NAIND"}, 2) + numbers({"NFTPERVU"}) +
           texts({"NAFIND"}, 2) +
           numbers(
               {"FBPERVU", "FRBPERVU", "FTPERVU", "MRVU", "NFRBTOTAL", "NFTTOTAL", "FRBTOTAL", "FTTOTAL"}) +
           texts({"PCTCIND"}, 2) + texts({"Global"}, 10) + texts({"PREOP", "INTRAOP", "POSTOP"}, 12) +
           texts({"MULTPROC", "BILATSURG", "ASSTSURG", "COSURG", "TEAMSURG", "PHYSSUPV", "BMIND"}, 2) +
           texts({"BMCODE", "ENDOBASE"}, 12) + numbers({"CONVF"}) + texts({"CALCIND"}, 2) +
           numbers({"WORKC", "NRVUC", "FRVUC"}) + numbers(numbered("S%1", 1, 5)) +
           typed(Memo, {"LDESC", "Notes"}) +
           numbers({"QNPART", "QNNPART", "QNLC", "QFPART", "QFNPART", "QFLC"}) +
           numbers(numbered("Freq%1", 1, 5)) + numbers({"NF98WORK", "F98WORK", "CWORK"}) +
           texts({"USRDF"}, 10) + typed(Integer, {"Calcflag"}) + texts({"opps_cap_ind"}, 2) +
           numbers({"NON_PE_OPPS", "FAC_PE_OPPS", "MAL_PE_OPPS"});
}

// CODEMOD is the key, so a code and modifier pair can stand here just once. Its width of 8 is that
// of CPT and Mod together, 6 + 2.
TableDefinition gapCodes()
{
    return {.name = "GAP",
            .columns = texts({"CODEMOD"}, 8) + texts({"CPT"}, 6) + texts({"Mod"}, 2) +
                       numbers({"WORKZ", "NFTPERVU", "FTPERVU", "MRVU", "NFTTOTAL", "FTTOTAL"}) +
                       texts({"Global"}, 10) + texts({"Desc"}) + typed(Memo, {"LDesc"}),
            .key = {"CODEMOD"}};
}

// The price columns come from the code set: first a column for each state, then one for each state
// again with "_R" added, so a state XX has XX and XX_R. CODEMOD is 10 wide, room for a HCPCS of 6
// and two modifiers of 2.
TableDefinition equipmentFees()
{
    const QStringList& states = codeSet(CodeSetId::DME).states;
    QStringList rural;
    for (const QString& state : states)
        rural += state + "_R";
    return {.name = "DME",
            .columns = texts({"TAG"}, 1) + texts({"HCPCS"}, 6) + texts({"Mod", "Mod2", "JURIS", "CATG"}, 2) +
                       numbers({"Ceiling", "Floor"}) + numbers(states) + numbers(rural) +
                       texts({"Description"}) + texts({"CODEMOD"}, 10) + typed(Memo, {"LDESC"}),
            .indexes = {{"HCPCS", "Mod"}, {"CODEMOD"}}};
}

// The state columns follow the code set, so a state added there widens this table. HCPCS and
// CODEMOD have indexes but are not declared as keys.
TableDefinition labFees()
{
    return {.name = "LAB",
            .columns = texts({"TAG"}, 1) + texts({"HCPCS"}, 6) + texts({"Mod"}, 2) +
                       numbers({"NationalLimit", "MidPoint", "LabFloor"}) +
                       numbers(codeSet(CodeSetId::LAB).states) + texts({"Description"}) +
                       texts({"CODEMOD"}, 8) + typed(Memo, {"LDESC"}),
            .indexes = {{"HCPCS"}, {"CODEMOD"}}};
}

// The CMS column is added by hand after those of the code set, so the set must not list that name
// too, or the table would have it twice.
TableDefinition drugFees()
{
    return {.name = "JCD",
            .columns =
                texts({"Tag"}, 1) + texts({"HCPCS"}, 6) + texts({"Mod"}, 2) +
                numbers(codeSet(CodeSetId::JCD).states) + numbers({"CMS"}) + texts({"Description"}) +
                texts({"Codemod"}, 8) + texts({"Dosage"}) +
                numbers({"MMA", "ESRD_Limit", "Vaccine_AWP_percent", "VaccineLimit", "Infusion_AWP_percent",
                         "DMEInfusion_Limit", "Blood_AWP_percent", "BloodLimit"}) +
                typed(Memo, {"notes"}),
            .indexes = {{"HCPCS"}, {"Codemod"}}};
}

// nationalTables() leaves out these six tables by name. A settings table added here must be named
// there too, or it would count as release data.
std::vector<TableDefinition> settingTables()
{
    // A table with just a name and columns is written without member names; those with a key or
    // indexes name their members.
    return {parameters(),
            sessions(),
            {.name = "COLSTRUCT",
             .columns = typed(Integer, {"COLNO"}) + texts({"COLCAP"}, 50) +
                        typed(Integer, {"COLAL", "COLWS"}) + texts({"COLSTADEF"}, 5),
             .key = {"COLNO"}},
            {"SHIST", texts({"HISTTEXT"})},
            {"THIST", texts({"HISTTEXT"})},
            {"UserPassword", texts({"UPassword"}) + texts({"PasswordON"}, 1) +
                                 texts({"Question1", "Answer1", "Question2", "Answer2"})}};
}

// The tables of codes with their fees or weights, and the smaller ones that go with them, such as
// the equipment categories and the wage indexes.
std::vector<TableDefinition> codeTables()
{
    // The master table has a code once, so CODEMOD alone is its key. DATAOPPSVIEW can repeat it
    // for each carrier and locality, so those two columns lead both its key and its index.
    return {{.name = masterTable, .columns = codeColumns(), .key = {"CODEMOD"}, .indexes = {{"CPT"}}},
            {.name = "DATAOPPSVIEW",
             .columns = codeColumns() + texts({"carrier"}, 5) + texts({"locality"}, 2),
             .key = {"carrier", "locality", "CODEMOD"},
             .indexes = {{"carrier", "locality", "CPT"}}},
            gapCodes(),
            equipmentFees(),
            {.name = "DMECATS", .columns = texts({"CAT"}, 2) + texts({"CATDESC"}), .key = {"CAT"}},
            {.name = "DME_R_ZIP",
             .columns = texts({"STATE"}, 2) + texts({"ZIP"}, 5) + texts({"YEAR_QTR"}, 10),
             .indexes = {{"STATE", "ZIP"}}},
            labFees(),
            drugFees(),
            {.name = "ASC",
             .columns = texts({"Tag"}, 1) + texts({"CODE"}, 6) +
                        texts({"Desc", "mult", "comment", "pay_ind"}) + numbers({"weight", "trans_payment"}),
             .indexes = {{"CODE"}}},
            {"ASCWAGEINDEX", texts({"State Index", "State Name", "Notes", "State2"}) +
                                 numbers({"Wage Index"}) + texts({"ST_Name"})},
            {.name = "DRG",
             .columns = texts({"TAG"}, 1) + texts({"DRG"}, 3) + texts({"MDC", "DRGTYPE", "IND"}, 10) +
                        texts({"DESC"}) + numbers({"GMLOS", "AMLOS", "ARW"}),
             .indexes = {{"DRG"}}}};
}

// None of these tables has a key, so repeated codes are allowed; the indexes are there for
// lookups. Several names in crosswalk hold a space, such as "HCPCS code", and must be quoted in
// SQL.
std::vector<TableDefinition> referenceTables()
{
    return {{.name = "rbrvsEdits",
             .columns = texts({"code"}, 8) + typed(Memo, {"ccedits"}),
             .indexes = {{"code"}}},
            {.name = "crosswalk",
             .columns = texts({"HCPCS code", "Short Description", "Labeler Name", "NDC", "Drug Name",
                               "HCPCS Dosage"}) +
                        numbers({"Pkg Size", "Pkg Qty", "Bill Units"}),
             .indexes = {{"HCPCS code"}}},
            {"specdesc", texts({"SPECDESC"})},
            {.name = "specfreq",
             .columns = texts({"SPECDESC"}) + texts({"FirstOfHCPCS"}, 6),
             .indexes = {{"SPECDESC"}}}};
}

std::vector<TableDefinition> placeTables()
{
    // Shared by ZPLC and ZIP_GPCI, so that their first three columns agree in name, size and
    // order.
    const Columns zipCode = texts({"ZIPCODE", "CARRIER"}, 5) + texts({"LOCALITY"}, 2);
    // deriveZipGpcis() fills ZIP_GPCI by position, so its 11 columns must stay in the order of
    // that SELECT. It joins LOCATION on CARRIER and LOCCODE, the latter being called LOCALITY in
    // ZPLC, both 2 wide.
    return {{.name = "LOCATION",
             .columns = texts({"state"}, 50) + texts({"ST"}, 2) + texts({"DESC"}, 200) + texts({"county"}) +
                        texts({"CARRIER"}, 5) + texts({"LOCCODE"}, 2) + numbers({"work", "pract", "malp"})},
            {.name = "ZPLC",
             .columns = zipCode + texts({"rural ind"}, 2) + texts({"Version"}, 10),
             .indexes = {{"ZIPCODE"}}},
            {"ZIP_GPCI", zipCode + texts({"RURAL IND"}, 2) + texts({"VERSION"}, 10) +
                             numbers({"WORK", "PRACT", "MALP"}) + texts({"STATE", "COUNTY", "DESC"})}};
}

// The release dates of the data, as text columns. These tables are not among the exceptions of
// nationalTables(), so they count as release data. In DatesJCD four named columns come first, so
// F5 is the fifth and F51 the last of 51.
std::vector<TableDefinition> releaseDateTables()
{
    return {{"DatesRBRVS", texts({"Date", "Date2"})},
            {"DatesDME", texts({"Date1", "Date2"})},
            {"DatesLAB", texts({"Date", "Date2"})},
            {"DatesJCD",
             texts({"State", "Locality", "Last update", "Enter date"}) + texts(numbered("F%1", 5, 51))},
            {"DatesASC", texts({"Date", "Date2", "Date3"})},
            {"DatesDRG", texts({"Date"})},
            {"DatesNCCI", texts({"Date1", "Date2"})},
            {"DatesGAP", texts({"Date1", "Date2"})}};
}

} // namespace

const std::vector<TableDefinition>& schema()
{
    // A static local is built on the first call and kept until the program ends, so references to
    // the list and pointers into it stay good between calls.
    static const std::vector<TableDefinition> tables = [] {
        std::vector<TableDefinition> all;
        // The order of the groups is the order of the whole list, and nationalTables() gives its
        // names in that order as well.
        for (const auto& group :
             {settingTables(), codeTables(), referenceTables(), placeTables(), releaseDateTables()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return tables;
}

const TableDefinition* findTable(const QString& name)
{
    // The comparison ignores case, so "lab" finds "LAB". An unknown name gives a null pointer,
    // which the caller has to check; otherwise the result points into the list of schema() and is
    // not the caller's to delete.
    const auto found = std::ranges::find_if(schema(), [&](const TableDefinition& table) {
        return table.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == schema().end() ? nullptr : &*found;
}

} // namespace velumo
