/*
 * Checks two exports of a single fee schedule, the fixed-width WLT text and the Ellegence
 * workbook, against sessions filled with chosen codes. Each test first replaces the session's
 * table through the fixture and then exports with Option1(1), the button of the second schedule,
 * because the amounts are stored in S2. Failures are checked through the messages, the untouched
 * old file and the export counter.
 */
#include "export_fixture.h"
#include "support/workbook_judge.h"

#include <QDir>

namespace velumo {
namespace {

using testing::ElementsAre;

class ScheduleExports : public ExportFixture {
protected:
    /// Replaces the session's codes by these codes, modifiers and amounts of the second schedule.
    void setCodes(const Rows& codes)
    {
        // Deleting and inserting share one transaction, so the old codes and the new ones are
        // swapped in a single step.
        Transaction transaction(db);
        const QString table = state.session().strSessionTable;
        db.execute("DELETE FROM " + table);
        Statement insert = db.query("INSERT INTO " + table + " (CODEMOD, CPT, MOD, S2) VALUES (?, ?, ?, ?)");
        // CODEMOD is the code followed by its modifier, so 71046 with 26 is stored as 7104626.
        for (const Row& code : codes)
            insert.run({code[0].text() + code[1].text(), code[0], code[1], code[2]});
        transaction.commit();
    }

    QByteArray wltFile() { return contentOf(exported("fees", "frmExportWLT", {"Option1(1)"})); }
};

TEST_F(ScheduleExports, WltPairsACodeWithItsProfessionalComponent)
{
    // Fees are written without a decimal point, so 12.34 becomes 1234 and 123.4567 becomes 12346,
    // with zeros up to three digits for 0 or null. The 26 row of 71046 moves into the last column
    // of the plain code's line and its TC row is left out. A 26 row without a plain code, as for
    // 50002, gets a line of its own with the fee in the first column. The codes are given unsorted
    // and must come out sorted.
    setCodes({{"71046", "TC", 2},
              {"71046", "26", 1},
              {"71046", {}, 3},
              {"123", {}, 0.125},
              {"45378", {}, 12.34},
              {"45378", "53", 4.5},
              {"50000", {}, 123.4567},
              {"50001", {}, {}},
              {"50002", "26", 99999.99},
              {"50003", {}, -0.07},
              {"DRG001", {}, 0},
              {"G0001", {}, 0.0000123456},
              {"G0001", "26", 7}});
    EXPECT_EQ(wltFile(), crlf({
                             "  123    12.5     000",
                             "45378    1234     000",
                             "45378     450     000",
                             "50000   12346     000",
                             "50001     000     000",
                             "50002 9999999     000",
                             "50003      -7     000",
                             "71046     300     100",
                             "DRG001     000     000",
                             "G0001     000     700",
                         }));

    setCodes({});
    // A session without codes still produces a file, which is empty.
    EXPECT_EQ(wltFile(), "");
}

TEST_F(ScheduleExports, WltFailsOnAFeeThatCannotFitAndStillCounts)
{
    // 100000 would need eight digits, one more than the 9999999 that 99999.99 gives. The first
    // code fits, yet nothing of it may reach the existing file.
    setCodes({{"10004", {}, 1}, {"99213", {}, 100000}});
    const QString path = out.write("fees.txt", "old");
    EXPECT_THAT(
        exportTo(path, "frmExportWLT", {"Option1(1)"}),
        ElementsAre("Error writing Text File -> The fee 100000 of code 99213 is too large for a WLT file."));
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(counter(), 1001);
    // A folder under the chosen name cannot be removed like a file, which triggers the other
    // error.
    QDir(out.path()).mkdir("folder");
    EXPECT_THAT(
        exportTo(out.file("folder"), "frmExportWLT"),
        ElementsAre(HasText("Cannot remove file " + out.file("folder") + " to create new file. -> ")));
}

TEST_F(ScheduleExports, EllegenceHoldsEveryCodeOfTheSessionWhateverTheView)
{
    setCodes({{"99213", {}, {}}, {"01995", "26", 12.345}});
    state.setView(View::OPPS);
    state.setParameters({{"exportpath", out.path() + '/'}});
    state.setSessionSettings({{"S2NAME", "Blue & Gold"}});
    // Qt takes a single ampersand in a button's text as a shortcut mark, so it must be doubled to
    // be shown.
    EXPECT_EQ(textOf(open("frmExportELIG"), "Option1(1)"), "Blue && Gold");

    const JudgedWorkbook small = judgeWorkbook(exported("my.fees.xls", "frmExportELIG", {"Option1(1)"}));
    EXPECT_EQ(small.version, 40);
    EXPECT_EQ(small.rows, (Rows{{"code", "Mod", "Allowed Amt"}, {"01995", "26", 12.345}, {"99213", {}, {}}}));

    Rows national;
    // Makes 19090 codes, 10000 to 29089, with fees from 100 to 290.89. Dividing by 100.0 keeps the
    // cents.
    for (int code = 10000; code < 10000 + 19090; ++code)
        national.push_back({QString::number(code), {}, code / 100.0});
    setCodes(national);
    // The heading is added only after the codes are stored, otherwise it would become a code
    // itself.
    national.insert(national.begin(), small.rows[0]);
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of rows.
    EXPECT_TRUE(judgeWorkbook(exported("all.xls", "frmExportELIG", {"Option1(1)"})).rows == national);
}

} // namespace
} // namespace velumo
