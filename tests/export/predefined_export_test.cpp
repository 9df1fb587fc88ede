/*
 * Exports two known codes in each predefined layout and compares the CSV, Access and Excel results
 * with expected contents, then checks how the choice of codes travels between two export windows.
 * The fixture operates the windows and returns the path of the written file, and the judges turn
 * that file into rows or lines that can be compared. The CSV expectations hold both codes, while
 * those for Access and Excel hold only the first, and the loop adds the second.
 */
#include "export_fixture.h"
#include "support/workbook_judge.h"

#include <QRadioButton>

namespace velumo {
namespace {

using PredefinedExport = ExportFixture;

TEST_F(PredefinedExport, WritesEveryLayoutInEveryKind)
{
    // The position of an entry in the array is also the index of its Option2 button, so entries
    // must stay in the order of the buttons. Unlike the other two members, the text is the
    // complete file, with two heading lines and both codes.
    struct Case {
        QByteArray text;
        QStringList access; ///< The columns and the first row.
        Rows workbook;      ///< Likewise.
    };
    // The comma and the quotes force the CSV to quote the field and double the inner quotes, while
    // Access and Excel must return the text unchanged.
    const QString chest = "Chest, \"two\" views";
    // What 99213 lacks is written differently by column in the text files: RVUs become 0 and fees
    // 0.00, but plan and use amounts stay empty. In the workbooks the fees are texts, such as
    // "408.07", while RVUs and plan amounts are numbers.
    const Case cases[] = {
        {crlf({R"("CPT","Mod","GLOBAL","Desc","QNPART","")",
               R"("CPT","Mod","GFP","Description","Non Facility Par Fee","")",
               R"("71046","26","090","Chest, ""two"" views",408.07)", R"("99213","","","",0.00)"}),
         {"CPT|MOD|GLOBAL|DESC|QNPART", "71046|26|090|" + chest + "|408.07"},
         {{"CPT", "Mod", "Global", "Desc", "QNPART"}, {"71046", "26", "090", chest, "408.07"}}},
        {crlf({R"("CPT","Mod","Desc","WORKZ","NFTPERVU","MRVU","NFTTOTAL","QNPART","GLOBAL")",
               R"("CPT","Mod","Description","Work RVU","Practice Non Facility RVU","Mal Practice RVU",)"
               R"("Non Facility Total RVUs ","Non Facility Par Fee","GFP")",
               R"("71046","26","Chest, ""two"" views",7.17,0.25,0.55,12,408.07,090)",
               R"("99213","","",0,0,0,0,0.00,)"}),
         {"CPT|MOD|DESC|WORKZ|NFTPERVU|MRVU|NFTTOTAL|QNPART|GLOBAL",
          "71046|26|" + chest + "|7.17|0.25|0.55|12|408.07|090"},
         {{"CPT", "Mod", "Desc", "WORKZ", "NFTPERVU", "MRVU", "NFTTOTAL", "QNPART", "Global"},
          {"71046", "26", chest, 7.17, 0.25, 0.55, 12, "408.07", "090"}}},
        {crlf({R"("CPT","Mod","Desc","QFPART","")", R"("CPT","Mod","Description","Facility Par Fee","")",
               R"("71046","26","Chest, ""two"" views",354.73)", R"("99213","","",0.00)"}),
         {"CPT|MOD|DESC|QFPART", "71046|26|" + chest + "|354.73"},
         {{"CPT", "Mod", "Desc", "QFPART"}, {"71046", "26", chest, "354.73"}}},
        {crlf({R"("CPT","Mod","Desc","WORKZ","FTPERVU","MRVU","FTTOTAL","QFPART","GLOBAL")",
               R"("CPT","Mod","Description","Work RVU","Practice Facility RVU","Mal Practice RVU",)"
               R"("Facility Total RVUs","Facility Par Fee","GFP")",
               R"("71046","26","Chest, ""two"" views",7.17,0.5,0.55,10.6,354.73,090)",
               R"("99213","","",0,0,0,0,0.00,)"}),
         {"CPT|MOD|DESC|WORKZ|FTPERVU|MRVU|FTTOTAL|QFPART|GLOBAL",
          "71046|26|" + chest + "|7.17|0.5|0.55|10.6|354.73|090"},
         {{"CPT", "Mod", "Desc", "WORKZ", "FTPERVU", "MRVU", "FTTOTAL", "QFPART", "Global"},
          {"71046", "26", chest, 7.17, 0.5, 0.55, 10.6, "354.73", "090"}}},
        {crlf({R"("CPT","Mod","Desc","Plan 1","Plan 2","Plan 3","Plan 4","Plan 5")",
               R"("CPT","Mod","Description","Plan 1","Plan 2","Plan 3","Plan 4","Plan 5")",
               R"("71046","26","Chest, ""two"" views",45.5,100,0,1234.567,-2.5)", R"("99213","","",,,,,)"}),
         {"CPT|MOD|DESC|Plan 1|Plan 2|Plan 3|Plan 4|Plan 5",
          "71046|26|" + chest + "|45.5|100|0|1234.567|-2.5"},
         {{"CPT", "Mod", "Desc", "S1", "S2", "S3", "S4", "S5"},
          {"71046", "26", chest, 45.5, 100, 0, 1234.567, -2.5}}},
        {crlf({R"("CPT","Mod","Desc","Plan 1","Plan 2","Plan 3","Plan 4","Plan 5",)"
               R"("Use 1","Use 2","Use 3","Use 4","Use 5")",
               R"("71046","26","Chest, ""two"" views",45.5,100,0,1234.567,-2.5,1,2,3,4,5)",
               R"("99213","","",,,,,,,,,,)"}),
         {"CPT|MOD|DESC|Plan 1|Plan 2|Plan 3|Plan 4|Plan 5|Use 1|Use 2|Use 3|Use 4|Use 5",
          "71046|26|" + chest + "|45.5|100|0|1234.567|-2.5|1|2|3|4|5"},
         {{"CPT", "Mod", "Desc", "S1", "S2", "S3", "S4", "S5", "Freq1", "Freq2", "Freq3", "Freq4", "Freq5"},
          {"71046", "26", chest, 45.5, 100, 0, 1234.567, -2.5, 1, 2, 3, 4, 5}}},
    };

    keepTwoCodes();
    for (int layout = 0; layout < std::ssize(cases); ++layout) {
        SCOPED_TRACE(layout);
        const auto file = [&](const char* name) {
            return exported(name, "frmPredefinedExport", {element("Option2", layout)});
        };
        // Copied because the table is const and the row of the second code still has to be added.
        Case expected = cases[layout];
        // Access and Excel leave what is missing empty.
        Row bareCode(expected.workbook[0].size());
        // All cells but the CPT stay null. With the five columns of the first layout, the matching
        // Access line is 99213|~|~|~|~, where ~ marks a null.
        bareCode[0] = "99213";
        expected.workbook.push_back(bareCode);
        expected.access += "99213" + QString("|~").repeated(std::ssize(bareCode) - 1);

        EXPECT_EQ(contentOf(file("a.csv")), expected.text);
        EXPECT_EQ(judgeAccess(file("a.mdb"), "Predefined Export"), expected.access);
        EXPECT_EQ(judgeWorkbook(file("a.xls")).rows, expected.workbook);
    }
    // Of the two codes only 71046-26 is tagged, so two heading lines and one code make three rows.
    EXPECT_EQ(judgeCsv(exported("b.csv", "frmPredefinedExport", {"Option1(1)"})).size(), 3U);
}

TEST_F(PredefinedExport, HandsTheChoiceOfCodesBackHoweverItEnds)
{
    // Two buttons and the window's own close must give the same result, so each pass repeats the
    // whole sequence.
    for (const QString ending : {"Command1(1)", "Command1(2)", "title bar"}) {
        SCOPED_TRACE(ending.toStdString());
        Window& info = open("frmExportInfo");
        // Sets the opposite of what the second window will choose, since the previous pass left
        // Option1(0) checked in this window.
        click(info, "Option1(1)");
        prompts.files = {{out.file("a.csv")}};
        // Has to exist before the click on Option2(2) below, because that click is what shows the
        // window this handler acts on.
        const WhenShown predefined("frmPredefinedExport", [&](QWidget& window) {
            EXPECT_TRUE(control<QRadioButton>(window, "Option1(1)").isChecked());
            click(window, "Option1(0)");
            if (ending == "title bar")
                window.close();
            else
                click(window, ending);
            EXPECT_FALSE(window.isVisible());
        });
        click(info, "Option2(2)");
        EXPECT_FALSE(info.isVisible());

        // Opening by name brings back the same window object, so the reference taken above can
        // still be checked.
        windows.open({"frmExportInfo"});
        EXPECT_TRUE(info.isVisible());
        EXPECT_TRUE(control<QRadioButton>(info, "Option1(0)").isChecked());
        // The codes follow the second window, but the choice of columns returns to its first
        // button instead of staying on Option2(2).
        EXPECT_TRUE(control<QRadioButton>(info, "Option2(0)").isChecked());
    }
}

} // namespace
} // namespace velumo
