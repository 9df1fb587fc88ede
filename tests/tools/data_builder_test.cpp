#include "data_builder/builder.h"
#include "db/schema.h"
#include "db/store.h"
#include "platform/settings.h"
#include "support/rows.h"
#include "support/testing.h"

#include <QProcess>

namespace velumo {
namespace {

using testing::AllOf;

QByteArray zipLine(const QByteArray& start)
{
    return start.leftJustified(75) + "20254\r\n";
}

/// Invented values in the published layouts, with their titles, footnotes and oddities.
std::map<QString, QByteArray> publishedFiles()
{
    return {{"PPRRVU2031_Jul.csv",
             ",,2031 July Release,,\r\n,, ,,\r\n,,RELEASED 06/05/2031,,\r\n,,,STATUS,MEDICARE ,WORK\r\n"
             "HCPCS,MOD,DESCRIPTION" +
                 QByteArray(28, ',') +
                 "\r\n"
                 "10004,,\"Needle, "
                 "more\",A,+,0.50,0.60,,0.30,,0.10,1.20,0.90,0,000,0.10,0.80,0.10,2,1,0,9,8,10021,"
                 "30.5,09,0,99,0.00,0.00,0.00\r\n"
                 "71046,,Film,A,,0.20,0.80,,0.80,NA,0.02,1.02,1.02,1,XXX,0,0,0,0,0,0,0,0,,30.5,09,0,99,2.7,2."
                 "6,0.05\r\n"
                 "71046,TC,Film,A,,0,0.70,,0.70,NA,0.01,0.71,0.71,1,XXX,0,0,0,0,0,0,0,0,,30.5,01,0,99,2.5,2."
                 "5,0.04\r\n"},
            {"GPCI2031.csv",
             "INDICES BY STATE,,,,,,\n,,,,,,\nMedicare Administrative Contractor (MAC),,,,,,\n"
             "02102,AK,01,ALASKA*,1.5,1.1,0.6\n01212,HI,01,\"HAWAII, GUAM\",1,1.2,0.5\n"
             "\"Contractors as of May 1, 2031\",,,,,,\n*A floor applies.,,,,,,\n"},
            {"31locco.csv",
             "COUNTIES,,,,\nMedicare Adminstrative Contractor,,,,\n , , , , \n"
             "2102,1,ALASKA ,STATEWIDE* ,ALL COUNTIES \n2102,1,,STATEWIDE*,ALL COUNTIES\n*  A note.,,,,\n"},
            {"ZIP5_JUL2031.txt", zipLine("HI967010121201") + zipLine("AK997620210201B")},
            {"OPPSCAP_Jul.csv", "HCPCS,MOD,PROCSTAT,CARRIER,LOCALITY,FACILITY PRICE,NON-FACILTY PRICE\n"
                                "71046,TC,A,02102,01,11.11,22.22\n71046,TC,A,99999,01,5,5\n,,,,,,\n"}};
}

class DataBuilder : public testing::Test {
protected:
    DataBuilder() { writePublishedFiles(); }

    void writePublishedFiles()
    {
        for (const auto& [name, content] : publishedFiles())
            sources.write(name, content);
    }

    Database build()
    {
        buildStore(sources.path(), output, "secret");
        return openStore(output, "secret");
    }

    ScratchFolder sources;
    ScratchFolder target;
    const QString output = target.file("rbrvs.mdb");
};

TEST_F(DataBuilder, ReadsTheCodesAndCaps)
{
    Database db = build();
    EXPECT_EQ(
        db.rows(R"(SELECT MOD, "Desc", LDESC, Status, NOTUSEDIND, WORKZ, NFTPERVU, NF98WORK, FTPERVU, F98WORK,
                  MRVU, NFTTOTAL, FTTOTAL, Calcflag, S1, Freq5 FROM DATA0000 WHERE CODEMOD = '10004')"),
        (Rows{{{},
               "Needle, more",
               "Needle, more",
               "A",
               "+",
               0.5,
               0.6,
               0.6,
               0.3,
               0.3,
               0.1,
               1.2,
               0.9,
               1,
               0,
               0}}));
    EXPECT_EQ(
        db.rows("SELECT Global, INTRAOP, MULTPROC, BILATSURG, ASSTSURG, COSURG, TEAMSURG, ENDOBASE, PHYSSUPV "
                "FROM DATA0000 WHERE CODEMOD = '10004'"),
        (Rows{{"000", "0.80", "2", "1", "0", "9", "8", "10021", "09"}}));
    EXPECT_EQ(
        db.rows(
            "SELECT CODEMOD, opps_cap_ind, NAFIND, NON_PE_OPPS, FAC_PE_OPPS FROM DATA0000 ORDER BY rowid"),
        (Rows{{"10004", "-", {}, 0, 0}, {"71046", "Y", "NA", 2.7, 2.6}, {"71046TC", "YC", "NA", 2.5, 2.5}}));
    EXPECT_EQ(db.rows("SELECT CODEMOD, carrier, locality, FTTOTAL, NFTTOTAL, NF98WORK, opps_cap_ind, S1 "
                      "FROM DATAOPPSVIEW"),
              (Rows{{"71046TC", "02102", "01", 11.11, 22.22, 0.7, "YC", 0}}));
    EXPECT_EQ(
        db.rows(
            "SELECT p.CURCONVF, s.CURCONVF, dataupdate, Date, Date2 FROM PARMS_CL p, SESSIONS s, DatesRBRVS"),
        (Rows{{30.5, 30.5, "2031-06-05", "2031 July Release", "Released 06/05/2031"}}));

    EXPECT_FALSE(holdsSampleData(db));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM DME"), 0);
    EXPECT_EQ(db.scalar("SELECT Date1 FROM DatesDME"), "Not loaded");
}

TEST_F(DataBuilder, ReadsThePlaces)
{
    Database db = build();
    EXPECT_EQ(db.rows("SELECT * FROM LOCATION ORDER BY rowid"),
              (Rows{{"NATIONAL VALUES", "**", "NATIONAL VALUES", {}, "00000", "00", 1, 1, 1},
                    {"ALASKA", "AK", "ALASKA", "ALL COUNTIES", "02102", "01", 1.5, 1.1, 0.6},
                    {"HAWAII", "HI", "HAWAII, GUAM", {}, "01212", "01", 1, 1.2, 0.5}}));
    EXPECT_EQ(
        db.rows("SELECT * FROM ZIP_GPCI ORDER BY rowid"),
        (Rows{{"96701", "01212", "01", {}, "20254", 1, 1.2, 0.5, "HAWAII", {}, "HAWAII, GUAM"},
              {"99762", "02102", "01", "B", "20254", 1.5, 1.1, 0.6, "ALASKA", "ALL COUNTIES", "ALASKA"}}));
}

TEST_F(DataBuilder, ReadsTableFilesAndKeepsTheRequiredRows)
{
    sources.write("drg.csv", "arw,DRG\n1.5,5\n,470\n");
    sources.write("LAB.csv", "HCPCS,Mod,IN\n80061,QW,13.39\n80061,,0\n");
    sources.write("DatesLAB.csv", "Date,Date2\nThird quarter,\n");
    sources.write("ASCWAGEINDEX.csv",
                  "State Name,Wage Index,ST_Name\nMobile,8000,Alabama\nUser Value,10000,\n");
    sources.write("PARMS_CL.csv", "DRGCURBASE\n7000\n");
    sources.write("ANES2031.csv", "not,ours\n");
    Database db = build();

    EXPECT_EQ(db.rows("SELECT DRG, ARW FROM DRG ORDER BY rowid"), (Rows{{"005", 1.5}, {"470", {}}}));
    EXPECT_EQ(db.rows(R"(SELECT CODEMOD, "IN" FROM LAB ORDER BY rowid)"),
              (Rows{{"80061QW", 13.39}, {"80061", 0}}));
    EXPECT_EQ(db.rows("SELECT l.Date, d.Date FROM DatesLAB l, DatesDRG d"),
              (Rows{{"Third quarter", "No release date given"}}));
    EXPECT_EQ(db.texts(R"(SELECT "State Name" FROM ASCWAGEINDEX ORDER BY ST_Name, "State Name")"),
              (QStringList{"User Value", "Mobile"}));
    EXPECT_EQ(db.rows("SELECT DRGCURBASE, CURSES FROM PARMS_CL"), (Rows{{7000, "Default"}}));
}

TEST_F(DataBuilder, AMalformedLineStopsItAndLeavesNoOutput)
{
    struct Case {
        const char* file;
        const char* sound;
        const char* spoilt;
        const char* complaint;
    };
    const std::vector<Case> cases{
        {"PPRRVU2031_Jul.csv", "0.50", "0.5O", "line 6: WORKZ must be a number."},
        {"PPRRVU2031_Jul.csv", ",2.5,2.5,0.04", "", "line 8: There are 28 fields instead of 31."},
        {"PPRRVU2031_Jul.csv", ",,Film", ",,Film,wide", "line 7: There are 32 fields"},
        {"PPRRVU2031_Jul.csv", "71046,TC", "71046,", "line 8: A value is repeated"},
        {"PPRRVU2031_Jul.csv", "10004", "100", "line 6: \"100\" is not a code"},
        {"PPRRVU2031_Jul.csv", "more\"", "more", "line 6: A quotation mark is not closed."},
        {"PPRRVU2031_Jul.csv", "06/05", "16/05", "line 3: \"16/05/2031\" is not a date."},
        {"PPRRVU2031_Jul.csv", "HCPCS", "CODE", "There are no rows below a heading"},
        {"GPCI2031.csv", ",AK,", ",ZZ,", "line 4: \"ZZ\" is not the code of a state."},
        {"GPCI2031.csv", "1.1,", ",", "line 4: The practice expense GPCI"},
        {"GPCI2031.csv", "01212", "02102", "line 5: Carrier 02102, locality 01 is listed twice."},
        {"31locco.csv", "2102,1,A", "21O2,1,A", "line 4: \"21O2\" is not a carrier number."},
        {"ZIP5_JUL2031.txt", "B   ", "B", "line 2: There are 77 characters"},
        {"ZIP5_JUL2031.txt", "01B", "01X", "line 2: \"X\" is not a rural indicator."},
        {"ZIP5_JUL2031.txt", "AK99762", "AK96701", "line 2: The ZIP code 96701 is listed twice."},
        {"OPPSCAP_Jul.csv", "TC,A,02102", "26,A,02102", "line 2: The code 7104626 is not among"},
        {"DRG.csv", "", "DRG,Weight\n", "line 1: The table DRG has no column \"Weight\"."},
        {"DRG.csv", "", "DRG,ARW\n\n5,heavy\n", "line 3: The ARW value \"heavy\" is not a number."},
        {"DRG.csv", "", "DRG,TAG\n5,++\n", "line 2: TAG cannot hold more than 1"},
    };
    for (const Case& test : cases) {
        writePublishedFiles();
        QByteArray content = publishedFiles()[test.file];
        const QString path =
            sources.write(test.file, content.isEmpty() ? QByteArray(test.spoilt)
                                                       : content.replace(test.sound, test.spoilt));
        EXPECT_THAT(errorOf([&] { build(); }), HasText(path + ": " + test.complaint));
        ASSERT_EQ(target.entries(), QStringList()) << test.complaint;
    }
}

TEST_F(DataBuilder, TakesOneSourceForATableAndAtLeastOneInAll)
{
    sources.write("LOCATION.csv", "ST\nAL\n");
    EXPECT_THAT(errorOf([&] { build(); }), AllOf(HasText("GPCI2031.csv"), HasText("LOCATION.csv")));
    EXPECT_THAT(errorOf([&] { buildStore(target.path(), output, ""); }), HasText("none of the source files"));
    EXPECT_EQ(target.entries(), QStringList());
}

TEST_F(DataBuilder, TheProgramBuildsOnceAndReplacesNothing)
{
    EXPECT_THAT(outputOf(VELUMO_DATA_PROGRAM, {"--help"}), HasText("SOURCE_FOLDER OUTPUT_FILE"));
    EXPECT_THAT(outputOf(VELUMO_DATA_PROGRAM, {sources.path(), output}), HasText("DATA0000 has 3 rows"));
    const QByteArray built = contentOf(output);

    QProcess again;
    again.start(VELUMO_DATA_PROGRAM, {sources.path(), output});
    again.waitForFinished();
    EXPECT_EQ(again.exitCode(), 1);
    EXPECT_THAT(again.readAllStandardError(), HasText("exists already"));
    EXPECT_TRUE(contentOf(output) == built);
}

TEST(Sample, SaysWhatItIsAndHasSomethingForEveryWindow)
{
    const ScratchFolder folder;
    Database db = openStore(folder.write("rbrvs.mdb", contentOf(VELUMO_SAMPLE_STORE)),
                            settings::databasePassword.fallback);
    EXPECT_TRUE(holdsSampleData(db));

    QStringList empty;
    for (const TableDefinition& table : schema()) {
        const std::vector<Row> first = db.rows("SELECT * FROM " + db.table(table.name) + " LIMIT 1");
        if (first.empty()) {
            empty += table.name;
        } else if (table.name.startsWith("Dates")) {
            EXPECT_THAT(first[0][table.name == "DatesJCD" ? 1 : 0].text(), HasText("SAMPLE"));
        }
    }
    EXPECT_EQ(empty, (QStringList{"SHIST", "THIST", "UserPassword"}));
    EXPECT_EQ(
        db.texts("SELECT CODEMOD FROM DATA0000 WHERE CPT IN ('10004', '71046', '99213') AND NFTTOTAL > 0"),
        (QStringList{"10004", "71046", "7104626", "71046TC", "99213"}));
}

} // namespace
} // namespace velumo
