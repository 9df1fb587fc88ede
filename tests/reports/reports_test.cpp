/*
 * Drives the report windows and compares the printed pages with the data they come from. Each test
 * changes rows or session state first, opens a window and reads the pages back as lines of text;
 * codeLines() then separates the rows of codes from titles and headings. For the preselected
 * reports the expected lines are built from the main grid by gridLines(), elsewhere they are
 * written out.
 */
#include "app/listings.h"
#include "formats/numbers.h"
#include "reports/layouts.h"
#include "reports/windows.h"
#include "support/gui.h"
#include "support/printed_pages.h"
#include "support/test_desktop.h"

#include <QRegularExpression>
#include <QTableView>

namespace velumo {
namespace {

using testing::Contains;

class Reports : public TestDesktop, public testing::Test {
protected:
    Reports() { defineReportWindows(windows); }

    /// The lines of all pages that start with a code.
    static QStringList codeLines(const QList<QStringList>& pages)
    {
        // One word character, three digits and one more word character, then a blank or the end of
        // the line: "J0129 200.00" matches, "Session: My Session" does not.
        static const QRegularExpression code(R"(^\w\d{3}\w( |$))");
        QStringList lines;
        for (const QStringList& page : pages)
            lines += page.filter(code);
        return lines;
    }

    /// The rows of the main grid as lines: the code, the modifier and the given fields.
    QStringList gridLines(const QStringList& fields)
    {
        const RecordView& grid = state.records(CodeSetId::RBRVS);
        QStringList lines;
        for (int row = 0; row < grid.count(); ++row) {
            QStringList cells;
            for (const QString& field : QStringList{"CPT", "MOD"} + fields) {
                const Value value = grid.valueAt(row, grid.listing().fieldNumber(field));
                // The third section of the format is the one for zero. Outside the S fields a zero
                // becomes "---"; for the S fields that section is left empty.
                const QString format = field.startsWith('S') ? "###,##0.00;;" : R"(###,##0.00;;\-\-\-)";
                cells += value.isNumber() ? Format(value, format) : value.text();
            }
            // An empty cell, such as a missing modifier, would leave two blanks in a row.
            // simplified() reduces them to one.
            lines += cells.join(' ').simplified();
        }
        return lines;
    }

    void showOnlyTagged(const QString& table, const Sql& condition)
    {
        db.update(table, {{"Tag", tagMark}}, condition);
        // The assertion leaves only this helper when it fails; the calling test goes on.
        ASSERT_TRUE(state.setTaggedOnly(true));
    }
};

TEST_F(Reports, EachPreselectedReportMatchesTheGrid)
{
    // The position in this list is the index handed to the window, and the title counts from 1:
    // item 6, the five schedules, is "Preselected Report #7".
    const QStringList layouts{"DESC NFTTOTAL NPART", "DESC NFTTOTAL NNPART", "DESC NFTTOTAL NLC",
                              "DESC FTTOTAL FPART",  "DESC FTTOTAL FNPART",  "DESC FTTOTAL FLC",
                              "S1 S2 S3 S4 S5",      "NFTTOTAL NPART",       "NFTTOTAL NNPART",
                              "NFTTOTAL NLC",        "FTTOTAL FPART",        "FTTOTAL FNPART",
                              "FTTOTAL FLC"};
    // 12345.678 needs both rounding and the thousands separator, and S1 to S5 all differ, so
    // swapped columns would show.
    setCells("99213", {{"S1", 1}, {"S2", 2.5}, {"S3", 3}, {"S4", 4}, {"S5", 12345.678}});
    setCells("10004", {{"Calcflag", {}}});
    for (int item = 0; item < layouts.size(); ++item) {
        const QString title = QString("Preselected Report #%1").arg(item + 1);
        SCOPED_TRACE(title.toStdString());
        const Window& window = open("frmReportz", item);
        EXPECT_EQ(textOf(window, "Frame3"), title);
        EXPECT_FALSE(control(window, "lst(1)").isEnabled());

        const QList<QStringList> pages = printedFrom(window);
        EXPECT_EQ(pages.last().first(), title);
        EXPECT_THAT(pages.last(), Contains("Session: My Session | Locality: NATIONAL VALUES"));
        EXPECT_EQ(codeLines(pages), gridLines(layouts[item].split(' ')));
    }
}

TEST_F(Reports, ACustomReportPrintsTheChosenFieldsOfTheTaggedCodes)
{
    // The field is still chosen as "Frequency2" below, but its printed heading must carry the
    // session's name for it, "Visits".
    state.setSessionSettings({{"F2NAME", "Visits"}});
    setCells("7104526", {{"Freq2", 12}, {"USRDF", "mine"}});
    showOnlyTagged(state.session().strSessionTable, holdsCode("CODEMOD", "7104526"));

    const Window& window = open("frmReportz", customReport);
    EXPECT_FALSE(control(window, "Frame3").isVisible());
    EXPECT_EQ(entriesOf(window, "lst(0)").size(), 22);
    for (const char* field : {"Work RVU", "Description", "Global Fee Period", "User Field", "Frequency2"}) {
        choose(window, "lst(0)", field);
        click(window, "add");
    }
    // Moves the field added last, Frequency2, above User Field. That is why 12 is printed before
    // "mine".
    click(window, "up");
    choose(window, "lst(1)", "Description");
    click(window, "remove");
    // The code column has to stay in every custom report, so it cannot be removed.
    choose(window, "lst(1)", "Code");
    EXPECT_FALSE(control(window, "remove").isEnabled());

    const QList<QStringList> pages = printedFrom(window);
    EXPECT_EQ(codeLines(pages), QStringList("71045 26 0.24 XXX 12 mine"));
    EXPECT_THAT(pages.at(0), Contains(HasText("Visits OPT")));
    EXPECT_THAT(pages.at(0), Contains(HasText("Tagged codes only")));

    // The view still shows tagged codes only, so taking away the one tag leaves nothing to print.
    // The open window must notice this when print is clicked.
    setCells("7104526", {{"Tag", {}}});
    click(window, "print");
    EXPECT_EQ(prompts.takeTexts(), QStringList("There are no codes to print."));
}

TEST_F(Reports, TheOppsViewPrintsCapsBesideTheSessionsUnitsAndSchedules)
{
    setCells("70551", {{"NFTTOTAL", 7.5}, {"S1", 300}});
    // This test sets no locality, so the caps of carrier 10112 are stored under carrier 00000,
    // where the report has to find them.
    db.update(oppsTable, {{"carrier", "00000"}}, "carrier = '10112'");
    state.setView(View::OPPS);
    // 7.50 is the session's unit total set above, while 222.36 is the cap. Report index 6 then
    // takes S1 from the session too, and the other four schedules print nothing.
    EXPECT_THAT(codeLines(printedFrom(open("frmReportz", 7))), Contains("70551 7.50 222.36"));
    EXPECT_THAT(codeLines(printedFrom(open("frmReportz", 6))), Contains("70551 300.00"));
}

TEST_F(Reports, TheChooserOpensTheGenerator)
{
    const Window& chooser = open("frmReports");
    const auto fieldsOf = [&](const QString& report) {
        QStringList fields;
        // Has to exist before "open" is clicked, because the field list is read while the
        // generator is being shown.
        const WhenShown generator("frmReportz",
                                  [&](QWidget& window) { fields = entriesOf(window, "lst(1)"); });
        activate(*windows.find("frmReports"));
        choose(chooser, "reports", report);
        click(chooser, "open");
        return fields;
    };
    EXPECT_EQ(fieldsOf("13. Code, Mod, Total Facility RBRVS Units, Facility Limiting Fee"),
              QStringList({"Code", "Total Facility RBRVS Units", "Facility Limiting Fee"}));
    EXPECT_EQ(fieldsOf("Custom Fee Reports"), QStringList("Code"));
}

TEST_F(Reports, ACodeSetIsPrintedWithItsStateOrWageIndex)
{
    struct Case {
        View view;
        const char* code;
        const char* pricing;
        const char* fees;
    };
    // No state is set for the drug fees, so their case expects CA.
    state.setParameters({{"DMESTATE", "TX"}, {"LABSTATE", "GA"}, {"ASCuserdef", 1.2}});
    db.update("DME", {{"TX", 8.5}, {"TX_R", 9.25}});
    db.update("LAB", {{"GA", 17}});
    db.update("JCD", {{"CA", 200}});
    // The CA drug fee of 200 gives 95% of it, 190.00, and 115% of that, 218.50. The surgery rate
    // of 100.00 becomes 110.00 at a wage index of 1.2.
    for (const Case& test : {Case{View::DMEPOS, "A4253", "State: TX", "9.00 7.65 8.50 9.25"},
                             Case{View::LabFees, "36415", "State: GA", "19.66 17.00"},
                             Case{View::JCodes, "J0129", "State: CA", "200.00 190.00 218.50"},
                             Case{View::ASC, "10021", "Wage index: 1.2000", "2.0000 110.00 100.00"}}) {
        const CodeSet& set = codeSet(codeSetOf(test.view));
        SCOPED_TRACE(set.title.toStdString());
        state.setView(test.view);
        // Has to come before the tagging below, which cuts the report down to a single line.
        EXPECT_EQ(codeLines(printedFrom(open("frmReportOther"))).size(), state.currentRecords().count());

        showOnlyTagged(set.table, holdsCode(set.codeColumn, test.code));
        const QList<QStringList> pages = printedFrom(open("frmReportOther"));
        EXPECT_THAT(pages.at(0), Contains(HasText(test.pricing)));
        EXPECT_THAT(codeLines(pages), testing::ElementsAre(HasText(test.fees)));
    }
}

TEST_F(Reports, TheCrosswalkIsFoundByTheBareCode)
{
    // Makes the full code J0696JW differ from the bare J0696, so a search by the full code would
    // not pass for one by the bare code.
    db.update("JCD", {{"Mod", "JW"}, {"Codemod", "J0696JW"}}, holdsCode("HCPCS", "J0696"));
    state.setView(View::JCodes);
    // Moves the current record, from which the crosswalk window takes its code.
    ASSERT_TRUE(state.currentRecords().findFirst(holdsCode("Codemod", "J0696JW")));

    const Window& window = open("frmMedCrossCode");
    const auto& grid = control<QTableView>(window, "grid");
    EXPECT_EQ(textOf(window, "code"), "J0696");
    // Stops here on a wrong count, since the next check reads the second row.
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(cellText(grid, 1, 2), "00001-0107-02");
}

} // namespace
} // namespace velumo
