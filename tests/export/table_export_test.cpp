/*
 * Fills each reference table with a few rows, exports it and compares the CSV and Access files
 * with complete expectations. One parameterized test runs through a table of cases, which carry
 * the SQL to prepare the data, the variant of the window to open and both expected results. A
 * separate test switches a single window between variants and checks what is kept, relabelled or
 * reset. Settings such as the state or the locality are written to PARMS_CL by the cases that
 * depend on them.
 */
#include "export_fixture.h"

#include <QRadioButton>

namespace velumo {
namespace {

using testing::ElementsAre;

const QString other = "frmExportOther";

// The statements run in order before anything is exported, so each case must bring all the rows
// and settings its expectations rely on.
struct Case {
    const char* name;
    int variant; ///< Of frmExportOther; -1 for the OPPS export.
    /// Empties the table, then adds a tagged row that sorts last and an untagged one that is mostly Null.
    std::vector<const char*> statements;
    QByteArray text;
    // The table is looked up in the .mdb file by this name, which has to match exactly.
    const char* table;
    QStringList access;
};

const Case cases[] = {
    {"Dme",
     0,
     {"DELETE FROM DME", "UPDATE PARMS_CL SET DMESTATE = 'IN'",
      R"(INSERT INTO DME (TAG, HCPCS, Mod, Mod2, JURIS, CATG, Ceiling, Floor, "IN", Description, CODEMOD)
         VALUES ('+', 'E0100', 'NU', 'KE', 'D', 'IN', 30.5, 20, 25.25, 'Cane (6"; wood): x', 'E0100NUKE'))",
      "INSERT INTO DME (HCPCS) VALUES ('A4206')"},
     crlf(
         {R"("Tag","HCPCS","Mod","Mod2","JURIS","CATG","Ceiling","Floor","STATE","Description","Codemod","")",
          R"("","A4206","","","","","","","","","",)",
          R"("+","E0100","NU","KE","D","IN","30.5","20","25.25","Cane 6 wood x","E0100NUKE",)"}),
     "DMEPOS Export",
     {"Tag|HCPCS|MOD|MOD2|JURIS|CATG|Ceiling|Floor|State|Description|Codemod",
      "+|E0100|NU|KE|D|IN|30.5|20|25.25|Cane (6\"; wood): x|E0100NUKE", "~|A4206|~|~|~|~|~|~|~|~|~"}},
    {"Lab",
     1,
     {"DELETE FROM LAB", "UPDATE PARMS_CL SET LABSTATE = 'NY2'",
      R"(INSERT INTO LAB (TAG, HCPCS, Mod, NationalLimit, MidPoint, LabFloor, NY2, Description, CODEMOD)
         VALUES ('+', '80048', 'QW', 8.46, 11.4, 0, 8.1, 'Panel ("a")', '80048QW'))",
      "INSERT INTO LAB (HCPCS) VALUES ('36415')"},
     crlf({R"("Tag","HCPCS","Mod","NationalLimit","MidPoint","LabFloor","STATE","Description","Codemod","")",
           R"("","36415","","","","","","","",)",
           R"x("+","80048","QW","8.46","11.4","0","8.1","Panel (""a"")","80048QW",)x"}),
     "Lab Fees Export",
     {"Tag|HCPCS|MOD|NationalLimit|MidPoint|labfloor|STATE|Description|Codemod", "~|36415|~|~|~|~|~|~|~",
      "+|80048|QW|8.46|11.4|0|8.1|Panel (\"a\")|80048QW"}},
    {"JCodes",
     2,
     {"DELETE FROM JCD",
      R"(INSERT INTO JCD (Tag, HCPCS, Mod, Dosage, MMA, CA, Description, Codemod, ESRD_Limit,
                          Vaccine_AWP_percent, VaccineLimit, Infusion_AWP_percent, DMEInfusion_Limit,
                          Blood_AWP_percent, BloodLimit)
         VALUES ('+', 'J9000', 'JW', '10 MG', 9.123, 10, 'Drug', 'J9000JW', 1.5, 0.95, 2, 0.85, 3, 0.75, 4))",
      "INSERT INTO JCD (Tag, HCPCS, CA) VALUES (NULL, 'J0120', 25.5), ('+', 'J0121', 0), ('+', 'J0122', "
      "NULL)"},
     crlf({R"("Tag","HCPCS","Mod","Dosage","ASP Fee","PAR","NONPAR","LC","Description","Codemod",)"
           R"("ESRD_Limit","Vaccine_AWP_percent","VaccineLimit","Infusion_AWP_percent","DMEInfusion_Limit",)"
           R"("Blood_AWP_percent","BloodLimit","")",
           R"("","J0120","","","","25.5","24.22","27.85","","","","","","","","","",)",
           R"("+","J9000","JW","10 MG","9.123","10","9.5","10.92","Drug","J9000JW","1.5","0.95","2","0.85",)"
           R"("3","0.75","4",)"}),
     "JCD Export",
     {"Tag|HCPCS|Mod|DOSAGE|ASP|PAR|NONPAR|Description|Codemod|ESRD_Limit Double|Vaccine_AWP_percent|"
      "VaccineLimit|Infusion_AWP_percent|DMEInfusion_Limit|Blood_AWP_percent|BloodLimit Double",
      "~|J0120|~|~|~|25.5|24.22|~|~|~|~|~|~|~|~|~",
      "+|J9000|JW|10 MG|9.123|10|9.5|Drug|J9000JW|1.5|0.95|2|0.85|3|0.75|4"}},
    {"Asc",
     3,
     {R"(DELETE FROM "ASC")", "UPDATE PARMS_CL SET ASCuserdef = 1.1",
      R"(INSERT INTO "ASC" (Tag, CODE, "Desc", mult, comment, pay_ind, weight, trans_payment)
         VALUES ('+', '29881', 'Knee', 'Y', 'CH', 'A2', 2.5, 1234.56))",
      R"(INSERT INTO "ASC" (CODE, trans_payment) VALUES ('10021', NULL), ('10022', 0))"},
     crlf(
         {R"("Tag","CODE","Description","Multiplier","Comment","PayIndicator","Weight","Windex","ASCPAYRATE","")",
          R"("+","29881","Knee","Y","CH","A2","2.5","1.1","1,296.29",)",
          R"("","10021","","","","","","1.1","",)", R"("","10022","","","","","","1.1",".00",)"}),
     "ASC Export",
     {"Tag|CODE|Desc|mult|comment|pay_ind|weight|windex|ASCPAYRATE", "+|29881|Knee|Y|CH|A2|2.5|1.1|1,296.29",
      "~|10021|~|~|~|~|~|1.1|~", "~|10022|~|~|~|~|~|1.1|.00"}},
    {"Drg",
     4,
     {"DELETE FROM DRG",
      R"(INSERT INTO DRG (TAG, DRG, MDC, DRGTYPE, IND, "DESC", GMLOS, AMLOS, ARW)
         VALUES ('+', '470', '08', 'SURG', 'No', 'Joint', 1.8, 2, 0.7))",
      "INSERT INTO DRG (DRG) VALUES ('001')"},
     crlf({R"("Tag","DRG","MDC","DRGTYPE","IND","DESC","GMLOS","AMLOS","ARW","DRG Rate","")",
           R"("","001","","","","","","","","0",)",
           R"("+","470","08","SURG","No","Joint","1.8","2","0.7","4623.95",)"}),
     "DRG Export",
     {"Tag|DRG|MDC|DRGTYPE|IND|DESC|GMLOS|AMLOS|ARW|DRG Rate", "~|001|~|~|~|~|~|~|~|~",
      "+|470|08|SURG|No|Joint|1.8|2|0.7|4623.95"}},
    {"Localities",
     5,
     {"DELETE FROM LOCATION",
      "INSERT INTO LOCATION VALUES ('OHIO', 'OH', 'ALL', 'A, B', '15202', '00', 1, 0.911, 1.017)",
      "INSERT INTO LOCATION (state) VALUES ('IOWA')"},
     crlf({R"("STATE","ST","DESC","COUNTY","CARRIER","LOCCODE","WORK","PRACT","MALP","")",
           R"("IOWA","","","","","","","","",)",
           R"("OHIO","OH","ALL","A, B","15202","00","1","0.911","1.017",)"}),
     "Locality Export",
     {"State|ST|DESC|county|carrier|loccode|work|pract|malp", "IOWA|~|~|~|~|~|~|~|~",
      "OHIO|OH|ALL|A, B|15202|00|1|0.911|1.017"}},
    {"ZipCodes",
     6,
     {"DELETE FROM ZIP_GPCI",
      "INSERT INTO ZIP_GPCI VALUES ('00501', '13202', '03', 'R', '20254', 1.064, 1.2, 2, 'NY', 'C', 'D')",
      "INSERT INTO ZIP_GPCI (ZIPCODE, STATE) VALUES ('99501', 'AK')"},
     crlf({R"("ZIPCODE","CARRIER","LOCALITY","RURAL IND","VERSION","WORK","PRACT","MALP","STATE","COUNTY",)"
           R"("DESC","")",
           R"("99501","","","","","","","","AK","","",)",
           R"("00501","13202","03","R","20254","1.064","1.2","2","NY","C","D",)"}),
     "ZIP_GPCI Export",
     {"ZIPCODE|CARRIER|LOCALITY|RURAL IND|VERSION|WORK|PRACT|MALP|STATE|COUNTY|DESC",
      "99501|~|~|~|~|~|~|~|AK|~|~", "00501|13202|03|R|20254|1.064|1.2|2|NY|C|D"}},
    {"Opps",
     -1,
     {"DELETE FROM DATAOPPSVIEW", "UPDATE PARMS_CL SET CARRIER = '10112', Loc = '01'",
      R"(INSERT INTO DATAOPPSVIEW (Tag, CODEMOD, CPT, MOD, NFTTOTAL, FTTOTAL, carrier, locality)
         VALUES ('+', '70551TC', '70551', 'TC', 12.5, 11, '10112', '01'),
                (NULL, '70551', '70551', NULL, NULL, NULL, '10112', '01'),
                ('+', '70552', '70552', NULL, 1, 1, '10112', '02'))"},
     crlf({R"("CPT","Mod","OPPS Non Facility Fee","OPPS Facility Fee","")", R"("70551","","","",)",
           R"("70551","TC","12.5","11",)"}),
     "OPPS Export",
     {"CPT|MOD|OPPS Non Facility Fee|OPPS Facility Fee", "70551|~|~|~", "70551|TC|12.5|11"}},
};

// The fixture is set up anew for each case, so tables emptied by one case do not affect the next.
class TableLayouts : public ExportFixture, public testing::WithParamInterface<Case> {};

TEST_P(TableLayouts, AreWrittenExactly)
{
    const Case& expected = GetParam();
    // Must come before the first export, because the exported rows and some of the columns depend
    // on these statements.
    for (const char* statement : expected.statements)
        db.execute(statement);
    // Hides that OPPS has a window of its own without variants, while the other tables share one
    // window and are told apart by the variant number.
    const auto file = [&](const char* name, const QStringList& options = {}) {
        return expected.variant < 0 ? exported(name, "frmExportOPPS", options)
                                    : exported(name, other, options, expected.variant);
    };

    EXPECT_EQ(contentOf(file("a.csv")), expected.text);
    // Differences between the two kinds are intended: the DME description loses its punctuation
    // only in the CSV, and a DRG without a weight has the rate 0 there but null in Access.
    EXPECT_EQ(judgeAccess(file("a.mdb"), expected.table), expected.access);
    // Localities and ZIP codes, variants 5 and 6, have no tags to choose by. In the other cases
    // exactly one tagged row qualifies, which makes two rows with the heading. For the drugs that
    // is J9000, since the tagged J0121 and J0122 have no usable amount. OPPS also takes part, as
    // its variant is -1.
    if (expected.variant < 5) {
        EXPECT_EQ(judgeCsv(file("a.csv", {"Option1(1)"})).size(), 2U);
    }
}

// The case name becomes the end of the test's name, as in AreWrittenExactly/Dme, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, TableLayouts, testing::ValuesIn(cases),
                         [](const auto& test) { return test.param.name; });

using TableExportDialog = ExportFixture;

TEST_F(TableExportDialog, IsRelabelledInPlace)
{
    const Window& window = open(other, 0);
    const auto& tagged = control<QRadioButton>(window, "Option1(1)");
    // Opens the window by name again with another variant, as a user would from the menu while it
    // is still open.
    const auto pick = [&](int variant) { windows.open({.name = other, .variant = variant}); };
    // Checked before the first switch, so that the test can tell a kept choice from a fresh
    // window's default.
    click(window, "Option1(1)");

    pick(2);
    // The later checks use the old reference, so the test stops here if switching made a new
    // window.
    ASSERT_EQ(windows.find(other), &window);
    EXPECT_EQ(window.windowTitle(), "J-Codes Export");
    EXPECT_EQ(textOf(window, "Label1(0)"),
              "J-Codes export allows two file formats: CSV and Microsoft Access\n\n"
              "For Microsoft Excel spreadsheets use CSV format.");
    EXPECT_TRUE(tagged.isChecked());

    pick(5);
    // Hiding the button is not enough. If it stayed checked, the choice of tagged codes would go
    // on without being visible.
    EXPECT_FALSE(tagged.isChecked() || tagged.isVisible());
    pick(1);
    EXPECT_TRUE(tagged.isVisible());
    EXPECT_EQ(tagged.text(), "Tagged Lab Fees Codes");

    // The name has to be waiting before the click, because the export asks for it at once.
    prompts.files = {{out.file("a.mdb")}};
    click(window, "Command1(2)");
    // More than the heading line shows that rows were exported, and the table name shows that they
    // follow the last variant picked, not the one the window was opened with.
    EXPECT_GT(judgeAccess(out.file("a.mdb"), "Lab Fees Export").size(), 1);

    const Window& opps = open("frmExportOPPS");
    click(opps, "Option1(1)");
    windows.open({"frmExportOPPS"});
    // Opening the OPPS window again resets the choice to all codes, unlike the switch from variant
    // 0 to 2 above.
    EXPECT_TRUE(control<QRadioButton>(opps, "Option1(0)").isChecked());
}

} // namespace
} // namespace velumo
