/*
 * Checks the export of the session's codes as CSV, Access table and workbook, with all columns or
 * only the displayed ones. Some tests compare complete files, while others read each kind back
 * into rows under one heading row, so that the same lookup by column name serves all three.
 * Captions, column flags and view are session state and are set before the export that should use
 * them. The error cases also check that no file is created or changed.
 */
#include "app/listings.h"
#include "export_fixture.h"
#include "formats/numbers.h"
#include "support/access_judge.h"
#include "support/workbook_judge.h"

namespace velumo {
namespace {

using testing::ElementsAre;

const QString info = "frmExportInfo";
// Without this option the export writes the displayed columns, which only a CSV file can hold.
const QString allColumns = "Option2(0)";
const QString tagged = "Option1(1)";

class SessionExport : public ExportFixture {
protected:
    /// The file's rows under the names in its first one, whatever its kind.
    Rows readBack(const QString& name)
    {
        const QString path = exported(name, info, {allColumns});
        if (name.endsWith(".xls"))
            return judgeWorkbook(path).rows;
        if (name.endsWith(".csv")) {
            Rows rows = judgeCsv(path);
            // With all columns a CSV has two heading lines, the field names and then the captions.
            // The captions are dropped so that data starts at index 1, as in the other kinds.
            rows.erase(rows.begin() + 1);
            return rows;
        }
        // An Access table keeps its column names apart from its rows, so they are put in front to
        // match the other kinds.
        const QStringList names = mdbtools::columnNames(path, "exportF");
        Rows rows = mdbtools::rows(path, "exportF");
        rows.insert(rows.begin(), Row(names.begin(), names.end()));
        return rows;
    }

    // Row 0 is the first code, not the heading. An unknown name gives an index equal to the number
    // of headings, which at() rejects if the row has no such cell.
    static Value at(const Rows& rows, int row, const QString& name)
    {
        return rows.at(row + 1).at(std::ranges::find(rows[0], Value(name)) - rows[0].begin());
    }
};

TEST_F(SessionExport, WritesAllColumnsAsText)
{
    keepTwoCodes();
    // A missing caption must leave an empty heading without shifting the columns, and quotes
    // inside a caption must be doubled.
    state.setSessionSettings({{"S2NAME", {}}, {"F5NAME", "The \"5\""}});
    const QByteArray own =
        R"("Plan 1","","Plan 3","Plan 4","Plan 5","Use 1","Use 2","Use 3","Use 4","The ""5""",)";
    const QByteArray indicators = R"("PREOP","INTRAOP","POSTOP","MULTPROC","BILATSURG","ASSTSURG","COSURG",)"
                                  R"("TEAMSURG","PHYSSUPV","BMIND","BMCODE","ENDOBASE","CALCIND",)";
    // In this layout the quotes of the description become spaces, while those of the long
    // description are doubled and the line break in the notes is kept. Missing texts are written
    // as "" and missing numbers as nothing. The long description stands in an ordinary literal
    // because a raw one would not turn \xE9 into the single byte of é.
    EXPECT_EQ(
        contentOf(exported("a.csv", info, {allColumns})),
        crlf(
            {R"("Tag","Codemod","CPT","Mod","Status","NOTUSEDIND","Desc","WORKZ","NFBPERVU","NFRBPERVU",)"
             R"("NAIND","NFTPERVU","NAFIND","FBPERVU","FRBPERVU","FTPERVU","MRVU","NFRBTOTAL","NFTTOTAL",)"
             R"("FRBTOTAL","FTTOTAL","QNPART","QNNPART","QNLC","QFPART","QFNPART","QFLC","PCTCIND","GLOBAL",)" +
                 indicators + own + R"("LDESC","NOTES","MAL_PE_OPPS","FAC_PE_OPPS","NON_PE_OPPS","USRDF","")",
             R"("Tag","Code Mod","CPT","Mod","Status"," ","Description","Work RVU"," "," "," ",)"
             R"("Practice Non Facility RVU"," "," "," ","Practice Facility RVU","Mal Practice RVU"," ",)"
             R"("Non Facility Total RVUs"," ","Facility Total RVUs","Non Facility Par Fee",)"
             R"("Non Facility Non Par Fee","Non Facility Limiting Fee","Facility Par Fee",)"
             R"("Facility Non Par Fee","Facility Limiting Fee","PCTCIND","GFP",)" +
                 indicators + own +
                 R"("Long Description","NOTES","Mal Practice Practice Expense OPPS",)"
                 R"("Facility Practice Expense OPPS","Non Facility Practice Expense OPPS","USRDF","")",
             R"("+","7104626","71046","26","A","u","Chest,  two  views",7.17,0,1.1,"na",.2500,"nf","0",1.2,)"
             R"(0.5,0.55,1.3,12,1.4,10.6,408.07,387.67,445.82,354.73,336.99,387.54,"pc",090,"0.1","0.7",)"
             R"("0.2","m","b","a","c","t","09","","","45378","",45.5,100,0,1234.567,-2.5,1,2,3,4,5,)"
             "\"A \"\"long\"\" caf\xE9\",\"See  a \r\nb\","
             R"("0.03","2.2","2.1","a,b",)",
             R"("","99213","99213","","","","",,0,,"",,"","0",,,,,,,,,,,,,,"",,"","","","","","","","","",)"
             R"("","","","",,,,,,,,,,,"","","","","","",)"}));
}

TEST_F(SessionExport, WritesAnAccessTableWithTheCaptionsLast)
{
    // The line break in the notes becomes two spaces here, so "a \r\nb" is read back as "a   b".
    // For 99213 the six leading entries and 46 nulls fill the 52 columns. Columns marked Double
    // hold numbers, and fees such as QNPART do not carry that mark.
    keepTwoCodes();
    EXPECT_THAT(
        judgeAccess(exported("a.mdb", info, {allColumns}), "exportF"),
        ElementsAre("Tag|Codemod|CPT|Mod|Status|Desc|NFTPERVU|FTPERVU Double|MRVU Double|NFTTOTAL Double|"
                    "FTTOTAL Double|QNPART|QFPART|NFRBPERVU Double|FRBPERVU Double|WORKZ Double|"
                    "NFRBTOTAL Double|QNNPART|QNLC|QFNPART|QFLC|Global|NAIND|NAFIND|PCTCIND|PREOP|INTRAOP|"
                    "POSTOP|MULTPROC|BILATSURG|ASSTSURG|COSURG|TEAMSURG|PHYSSUPV|ENDOBASE|NOTUSEDIND|"
                    "NON_PE_OPPS Double|FAC_PE_OPPS Double|MAL_PE_OPPS Double|USRDF|Notes|LDesc|"
                    "Plan 1 Double|Plan 2 Double|Plan 3 Double|Plan 4 Double|Plan 5 Double|"
                    "Use 1 Double|Use 2 Double|Use 3 Double|Use 4 Double|Use 5 Double",
                    "+|7104626|71046|26|A|Chest,  two  views|.25|0.5|0.55|12|10.6|408.07|354.73|1.1|1.2|7.17|"
                    "1.3|387.67|445.82|336.99|387.54|090|na|nf|pc|0.1|0.7|0.2|m|b|a|c|t|09|45378|u|2.1|2.2|"
                    "0.03|a,b|See  a   b|A \"long\" café|45.5|100|0|1234.567|-2.5|1|2|3|4|5",
                    "~|99213|99213|~|~|--" + QString("|~").repeated(46)));
}

TEST_F(SessionExport, AWorkbookHasFeesAsTextsAndLongTextsCut)
{
    keepTwoCodes();
    const QString longText(200, 'x');
    // Needs the row of 99213, which is the second code and therefore row 1 in the lookups below.
    // The texts are 50 characters over the limit of 150.
    setCells("99213", {{"Desc", longText}, {"LDESC", longText}, {"Notes", longText}, {"USRDF", "XXXXXXX"}});
    const Rows rows = readBack("a.xls");

    EXPECT_EQ(rows[0].size(), 52U);
    EXPECT_EQ(at(rows, 0, "QNPART"), "408.07");
    // The comparison tells texts from numbers: NFTPERVU arrives as the text .25, but FTPERVU as
    // the number 0.5. Plans and uses are found under S4 and Freq5, because a workbook does not use
    // their captions as headings.
    EXPECT_EQ(at(rows, 0, "NFTPERVU"), ".25");
    EXPECT_EQ(at(rows, 0, "FTPERVU"), 0.5);
    EXPECT_EQ(at(rows, 0, "S4"), 1234.567);
    EXPECT_EQ(at(rows, 0, "Freq5"), 5);
    EXPECT_EQ(at(rows, 1, "USRDF"), Value());
    for (const char* name : {"Desc", "LDesc", "Notes"})
        EXPECT_EQ(at(rows, 1, name), longText.left(150)) << name;
}

TEST_F(SessionExport, ACutTextEndsWithAWholeCharacter)
{
    keepTwoCodes();
    // An emoji and a rare Chinese character take two UTF-16 units each, and one is left of the 150.
    const QString letters(149, 'x');
    // QString counts UTF-16 units, so 149 letters and a pair make 151 and a plain cut at 150 would
    // split the pair. The whole character has to go, leaving 149. In the notes the y fills unit
    // 150, so the pair after it is dropped and 150 remain.
    setCells("99213", {{"Desc", letters + "😀"}, {"LDESC", letters + "𠮷"}, {"Notes", letters + "y😀"}});
    for (const QString name : {"a.csv", "a.mdb", "a.xls"}) {
        const Rows rows = readBack(name);
        EXPECT_EQ(at(rows, 1, "Desc"), letters) << name.toStdString();
        // A text file cuts only the description.
        if (name != "a.csv") {
            EXPECT_EQ(at(rows, 1, "LDesc"), letters) << name.toStdString();
            EXPECT_EQ(at(rows, 1, "Notes"), letters + 'y') << name.toStdString();
        }
    }
}

TEST_F(SessionExport, EveryKindHasTheGridsCodesAndFeesInBothViews)
{
    state.setParameters({{"CARRIER", "10112"}, {"Loc", "00"}});
    state.setSessionSettings({{"GEOLOC", "ALABAMA - ALABAMA"}, {"CURPRACGPCI", 0.88}, {"CURMALPGPCI", 0.6}});
    // The carrier, locality and practice values take effect in the grid only once it is refreshed,
    // so this follows all the settings.
    state.RefreshGrid();
    for (const View view : {View::RBRVS, View::OPPS}) {
        state.setView(view);
        // Fetched again in each pass, after the view is set, so that the records compared belong
        // to that view.
        const RecordView& grid = state.currentRecords();
        // Guards against a grid so small that the loops below would check next to nothing.
        ASSERT_GT(grid.count(), 3);
        for (const QString name : {"a.csv", "a.mdb", "a.xls"}) {
            SCOPED_TRACE((viewTitle(view) + ' ' + name).toStdString());
            const Rows rows = readBack(name);
            // One heading row comes on top of the records. This must hold before the loop, which
            // reads a file row for each record of the grid.
            ASSERT_EQ(std::ssize(rows), grid.count() + 1);
            for (int row = 0; row < grid.count(); ++row) {
                ASSERT_EQ(at(rows, row, "Codemod"), grid.valueAt(row, main_field::codemod));
                for (const Fee fee : allFees) {
                    // The heading is the fee's field name with a Q in front, and the grid's number
                    // is formatted with two decimals, so 12 is expected as 12.00. Comparing texts
                    // lets one check serve all kinds.
                    ASSERT_EQ(at(rows, row, 'Q' + feeField(fee)).text(),
                              Format(grid.valueAt(row, main_field::firstFee + int(fee)), u"#0.00"));
                }
            }
            // In the OPPS view the text file has three columns fewer, 56 instead of 59, counting
            // the empty one at the end. The other kinds keep the column MAL_PE_OPPS and leave it
            // null.
            if (name == "a.csv")
                EXPECT_EQ(rows.back().size(), view == View::OPPS ? 56U : 59U);
            else
                EXPECT_EQ(at(rows, 0, "MAL_PE_OPPS").isNull(), view == View::OPPS);
        }
    }
}

TEST_F(SessionExport, DisplayedColumnsFollowTheSession)
{
    keepTwoCodes();
    // A new session lists 61 columns.
    EXPECT_EQ(
        contentOf(exported("a.csv", info)),
        crlf({R"("Tag","Codemod","CPT","Mod","Status","Short Desc","Non Facility Total RVUs",)"
              R"("Non Facility Par Fee","Non Facility Non Par Fee","Non Facility Limiting Fee",)"
              R"("Facility Par Fee","Facility Non Par Fee","Facility Limiting Fee","Plan 1","Plan 2","")",
              R"("+","7104626","71046","26","A","Chest,  two  views",12.00,408.07,387.67,445.82,)"
              R"(354.73,336.99,387.54,45.5,100,)",
              R"("","99213","99213","","","",,,,,,,,,,)"}));

    // Both spellings of a set flag are covered: odd positions such as 7 get TRUE and even ones
    // such as 6 get -1. The 59th entry added below is not a valid flag, but it must not disturb
    // the 58 before it.
    QStringList flags(58, "false");
    for (const int shown : {6, 7, 8, 10, 13, 14, 18, 25, 26, 48, 49, 55, 57})
        flags[shown] = shown % 2 ? "TRUE" : "-1";
    state.setSessionSettings({{"COLVS", flags.join(',') + ",damaged"}});
    EXPECT_EQ(contentOf(exported("a.csv", info, {tagged})),
              crlf({R"("Tag","Codemod","CPT","Mod","Long Desc","Work RVU","Practice Non Facility RVU",)"
                    R"("Practice Facility RVU","Mal Practice RVU","Facility Total RVUs","GFP","Plan 5",)"
                    R"("Use 1","UserDefined","")",
                    "\"+\",\"7104626\",\"71046\",\"26\",\"A \"\"long\"\" caf\xE9\","
                    R"(7.17,.25,.50,.55,10.60,090,-2.5,1,"a,b",)"}));

    // Too short a list with an empty entry must stop the export rather than select columns by
    // chance.
    state.setSessionSettings({{"COLVS", "true,,true"}});
    EXPECT_THAT(exportTo(out.file("b.csv"), info), ElementsAre("Error creating file", HasText("damaged")));
    // The column list is still damaged, yet the message is about the file name, so the name is
    // checked first.
    EXPECT_THAT(exportTo(out.file("b.mdb"), info),
                ElementsAre("Error creating file", HasText("ends in .csv.")));
    EXPECT_THAT(out.entries(), ElementsAre("a.csv"));
}

TEST_F(SessionExport, NoTaggedCodeGivesTheHeadingsAlone)
{
    // The session has no tagged code here. Displayed columns have one heading line, all columns
    // have two, which explains the different counts.
    EXPECT_EQ(judgeCsv(exported("a.csv", info, {tagged})).size(), 1U);
    EXPECT_EQ(judgeCsv(exported("b.csv", info, {tagged, allColumns})).size(), 2U);
    EXPECT_EQ(judgeAccess(exported("a.mdb", info, {tagged, allColumns}), "exportF").size(), 1);
    EXPECT_EQ(judgeWorkbook(exported("a.xls", info, {tagged, allColumns})).rows.size(), 1U);
}

TEST_F(SessionExport, ACaptionThatAccessRefusesIsNamedBeforeAnythingIsWritten)
{
    const QString path = out.write("a.mdb", "old");
    // An empty name and a bracket are not valid in Access, and "cpt" clashes with the column CPT
    // because case does not count there.
    for (const QString caption : {"", "a]b", "cpt", "CUSTOM FREQUENCY 1"}) {
        state.setSessionSettings({{"F3NAME", caption}});
        // Answers the question about overwriting, and is refilled in each pass because the
        // question comes again.
        prompts.answers = {true};
        EXPECT_THAT(
            exportTo(path, info, {allColumns}),
            ElementsAre(HasText("overwrite"), HasText('"' + caption + '"'), "error creating export file"));
    }
    // Access does not allow a dot in a column name. Layout 4 has the plan columns but no use
    // columns, so the bad F3NAME left by the loop plays no part.
    state.setSessionSettings({{"S1NAME", "Fees v1.2"}});
    EXPECT_THAT(exportTo(path, "frmPredefinedExport", {"Option2(4)"}),
                ElementsAre("Error creating file", HasText("Fees v1.2")));
    EXPECT_EQ(contentOf(path), "old");
    // A refused caption does not use up an export number.
    EXPECT_EQ(counter(), 1000);
}

} // namespace
} // namespace velumo
