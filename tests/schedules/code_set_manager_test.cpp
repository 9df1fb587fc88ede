/*
 * Runs the schedule windows of the five code sets, DME, LAB, JCD, ASC and DRG, against small
 * tables and checks what reaches the session's rows. A test replaces a set's rows with setRows(),
 * makes its choices in openWith() and presses Run, mostly through complete(), which also expects
 * the success message and a closed window. The sets differ in whether they add missing codes,
 * carry tags over and round, and the expected values pin these differences down.
 */
#include "schedule_fixture.h"

namespace velumo {
namespace {

using testing::ElementsAre;

// A default Value is null; in the expected rows it stands for an empty field, as distinct from 0.
const Value null;

// Source and destination are list positions, so destination 0 is S1. Without a percentage,
// openWith() leaves the option the window opened with.
struct Choices {
    int source;
    int destination = 0;
    std::optional<QString> percentage;
    bool tagged = false;
};

class CodeSetSchedules : public ScheduleFixture {
protected:
    /// Replaces the rows of a code set, given as "(columns) VALUES ...".
    void setRows(const QString& table, const QString& rows)
    {
        db.execute("DELETE FROM " + db.table(table));
        db.execute("INSERT INTO " + db.table(table) + rows);
    }

    Window& openWith(const QString& table, const Choices& choices)
    {
        Window& window = open("frmSchedules" + table);
        pick(window, "Combo1", choices.source);
        pick(window, "Combo2", choices.destination);
        if (choices.percentage) {
            // The percentage box is hidden until this option is chosen, so the click must come
            // before the typing.
            click(window, "opt(1)");
            type(window, "Text1", *choices.percentage);
        }
        if (choices.tagged)
            click(window, "chk");
        return window;
    }

    void complete(const QString& table, const Choices& choices)
    {
        EXPECT_THAT(run(openWith(table, choices)), ElementsAre(schedulesChanged));
        EXPECT_EQ(windows.find("frmSchedules" + table), nullptr);
    }

    // A code without a row reads as null, and so does its CODEMOD.
    bool holds(const QString& codemod) { return !cell(codemod, "CODEMOD").isNull(); }
};

TEST_F(CodeSetSchedules, EachListsItsSourcesAndRefusesIncompleteChoices)
{
    // Each entry holds the table, the sources, the source chosen on opening and part of the
    // refusal. The blanks and dots in the refusals differ from window to window and are compared
    // exactly.
    const std::tuple<QString, QStringList, QString, QString> managers[]{
        {"DME", {"Ceiling", "Floor", "AL State"}, "", "blank. Please"},
        {"LAB", {"National", "MidPoint", "LabFloor", "AL State "}, "", "blank.  Please"},
        {"JCD",
         {"ASP Fee", "CA Participating ", "CA Non Participating", "CA Limiting"},
         "",
         "blank.  Please"},
        {"ASC", {"Local ASC Payment Rate"}, "Local ASC Payment Rate", "blank..  Please"},
        {"DRG", {"DRG Payment", "Relative Weight", "GMLOS", "AMLOS"}, "DRG Payment", "blank. Please"}};
    const Rows before = firstSessionTable();
    for (const auto& [table, sources, chosen, refusal] : managers) {
        Window& window = open("frmSchedules" + table);
        EXPECT_EQ(entriesOf(window, "Combo1"), sources);
        EXPECT_EQ(textOf(window, "Combo1"), chosen);
        EXPECT_FALSE(control(window, "Text1").isVisible());
        EXPECT_THAT(run(window), ElementsAre(HasText(refusal)));
        click(window, "opt(1)");
        EXPECT_THAT(run(window), ElementsAre(percentageIsBlank));
        type(window, "Text1", "5%");
        // The "%" is refused as it is typed and the 5 stays. Run therefore gets past the
        // percentage check and complains about the fields instead.
        EXPECT_THAT(run(window), ElementsAre(percentageKeyRefused, needsBothFields));
    }
    EXPECT_EQ(firstSessionTable(), before);
}

TEST_F(CodeSetSchedules, LabFeesCarryTagsAndAddMissingCodesOnce)
{
    // Covers a code with a trailing blank, a tagged code without a national limit, and a code the
    // session lacks that is listed twice.
    setRows("LAB", R"((TAG, CODEMOD, HCPCS, "Mod", Description, NationalLimit, MidPoint, LabFloor, AL) VALUES
        (NULL, '99213 ',  '99213', NULL, 'Held',    10.125, 2, 3, 4),
        ('+',  '10004',   '10004', NULL, 'Tagged',  NULL,   2, 3, 4),
        (NULL, 'P0001QW', 'P0001', 'QW', 'Missing', 7,      2, 3, 4.5),
        (NULL, 'P0001QW', 'P0001', 'QW', 'Again',   8,      9, 9, 9))");
    setCells("99213", {{"Tag", "+"}});
    const int codes = state.currentRecords().count();

    // Only 10004 is tagged in the table, and 2 less 5% is 1.9. The tag on the session's own row
    // for 99213 does not count, so its S2 stays 0.
    complete("LAB", {1, 1, "-5", true});
    EXPECT_THAT(cells("10004", "Tag S2"), ElementsAre("+", 1.9));
    EXPECT_THAT(cells("99213", "Tag S2"), ElementsAre("+", 0));
    EXPECT_FALSE(holds("P0001QW"));

    complete("LAB", {0});
    complete("LAB", {3, 2});
    // The untagged run carries over the table's empty tag, and 10.125 is rounded to 10.13.
    EXPECT_THAT(cells("99213", "Tag S1"), ElementsAre(null, 10.13));
    EXPECT_EQ(cell("10004", "S1"), null);
    // The first of the two rows wins, hence 7 and 4.5 rather than 8 and 9. S2 is null because the
    // row was added after the run that filled S2.
    EXPECT_THAT(cells("P0001QW", "CPT MOD Desc LDESC S1 S2 S3 WORKZ Freq5 NPART"),
                ElementsAre("P0001", "QW", "Missing", null, 7, null, 4.5, 0, 0, null));
    EXPECT_EQ(state.currentRecords().count(), codes + 1);
}

TEST_F(CodeSetSchedules, EquipmentFeesBringNotesAndDescriptions)
{
    setRows("DME", R"((TAG, CODEMOD, HCPCS, Mod2, JURIS, CATG, Description, LDESC, Ceiling, Floor) VALUES
        (NULL, 'E0001', 'E0001', '',   'D', 'SU', 'Cane',  'A cane',  10, 1),
        (NULL, 'E0002', 'E0002', NULL, 'X', 'ZZ', 'Plain', NULL,      20, 2),
        ('+',  'E0002', 'E0002', 'KE', 'J', 'SU', 'Chair', 'A chair', 30, 3),
        (NULL, 'E0003', 'E0003', 'KF', 'L', 'ZZ', printf('%.255c', 'x'), NULL, 40, 4))");

    complete("DME", {0, 0, "10", true});
    const QString added = "Joint DMERC/Local Carrier jurisciction  -  Category: SU";
    // 30 plus 10% is 33, taken from the tagged row for E0002. The second modifier is appended to
    // both descriptions.
    EXPECT_THAT(cells("E0002", "Tag S1 Desc LDESC Notes"),
                ElementsAre("+", 33, "Chair (2nd modifier - KE)", "A chair (2nd modifier - KE)", added));
    EXPECT_FALSE(holds("E0001"));

    complete("DME", {1, 1});
    // Without the tagged restriction the first row for E0002 counts, hence 2 and not 3. Its codes
    // X and ZZ have no text, and the new note is appended to the old one.
    EXPECT_THAT(cells("E0002", "Tag S2 Notes"), ElementsAre(null, 2, QString(added + "   - Category: ")));
    EXPECT_THAT(cells("E0001", "S2 Desc LDESC Notes"),
                ElementsAre(1, "Cane", "A cane", "DMERC jurisciction  -  Category: Supplies"));
    // The description already fills 255 characters, so the modifier text that would follow is cut
    // off.
    EXPECT_EQ(cell("E0003", "Desc"), QString(255, 'x'));

    setCells("E0001", {{"Notes", null}});
    db.execute("UPDATE DME SET TAG = '+'");
    complete("DME", {1, 1, "0"});
    complete("DME", {1, 1, "0", true});
    // Both runs append to a row that exists, which gets a different wording from a row being
    // added. The untagged run spells the category out; the tagged run writes its code, SU.
    EXPECT_EQ(cell("E0001", "Notes"),
              " DMERC jurisdiction  - Category: Supplies DMERC jurisdiction  - Category: SU");
}

TEST_F(CodeSetSchedules, DrugFeesGoByTheStoredStateAndSkipCodesWithoutAFeeThere)
{
    setRows("JCD", R"((CODEMOD, HCPCS, MMA, CA, TX) VALUES
        ('Q0001', 'Q0001', 5, 10.01, 100), ('Q0002', 'Q0002', 6, 0, NULL), ('99213', '99213', 7, NULL, 1))");
    for (int source = 0; source < 4; ++source)
        complete("JCD", {source, source});
    // With CA at 10.01, 95% is 9.5095, stored as 9.51, and 115% of that gives 10.94.
    EXPECT_THAT(cells("Q0001", "S1 S2 S3 S4"), ElementsAre(5, 10.01, 9.51, 10.94));
    // The row has an ASP fee of 7, but no fee for CA, so even the ASP source leaves it out. A
    // state fee of 0 counts as none too, as Q0002 shows.
    EXPECT_EQ(cell("99213", "S1"), 0);
    EXPECT_FALSE(holds("Q0002"));

    Window& window = openWith("JCD", {1, 4, "10"});
    state.setParameters({{"JCDSTATE", "TX"}});
    // The open window follows the change of state: the same source position now reads TX, and the
    // run uses 100 plus 10%, which is 110.
    EXPECT_EQ(textOf(window, "Combo1"), "TX Participating ");
    run(window);
    EXPECT_EQ(cell("Q0001", "S5"), 110);
    EXPECT_EQ(cell("99213", "S5"), 1.1);
}

TEST_F(CodeSetSchedules, SurgeryPaymentsTakeAWholePercentageOnTheWholeUnroundedRate)
{
    setRows("ASC", "(Tag, CODE, trans_payment) VALUES ('+', '10021', 1000), (NULL, '10004', 10.04), "
                   "(NULL, 'C0001', 5)");
    state.setParameters({{"ASCuserdef", 1.2}});
    // The percentage is rounded to a whole number, halves to the even one: 2.5 acts as 2 and 3.5
    // as 4. For 10004 the rate is 11.044, and 10% more gives 12.1484, so 12.15; starting from the
    // rounded 11.04 would give 12.14.
    const std::tuple<std::optional<QString>, double, double> cases[]{
        {std::nullopt, 1100, 11.04}, {"10", 1210, 12.15}, {"2.5", 1122, 11.26}, {"3.5", 1144, 11.49}};
    for (const auto& [percentage, first, second] : cases) {
        complete("ASC", {0, 0, percentage});
        // The tag in the ASC table is not carried over to the session, unlike that of the lab
        // fees.
        EXPECT_THAT(cells("10021", "Tag S1"), ElementsAre(null, first));
        EXPECT_EQ(cell("10004", "S1"), second);
    }
    // Codes the session lacks are not added from this set.
    EXPECT_FALSE(holds("C0001"));
    EXPECT_THAT(run(openWith("ASC", {0, 0, "32668"})), ElementsAre(HasText("must lie between")));
}

TEST_F(CodeSetSchedules, GroupsGetRowsOfTheirOwnWithUnroundedRates)
{
    setRows("DRG", R"((TAG, DRG, MDC, DRGTYPE, "DESC", ARW, GMLOS, AMLOS) VALUES
        ('+', '5', 'PRE', 'SURG', 'Liver', 1.2345, 12.8, 16.6), (NULL, '470', NULL, 'MED', 'Hip', 2, 1.5, 1.9))");
    state.setParameters({{"DRGCURBASE", 1001}});
    complete("DRG", {0, 0, "10", true});
    // 1.2345 times the base of 1001 is 1235.7345, and 10% more is 1359.30795, stored with all its
    // decimals. Group 5 gets the code DRG005, padded to three digits.
    EXPECT_DOUBLE_EQ(cell("DRG005", "S1").number().value_or(0), 1359.30795);
    EXPECT_FALSE(holds("DRG470"));

    db.execute("UPDATE DRG SET TAG = NULL");
    complete("DRG", {2, 1});
    // The tag dates from the first run, which added the row; the second run does not clear it,
    // although the table's tag is now empty.
    EXPECT_THAT(
        cells("DRG005", "Tag CPT S2 Desc LDESC Notes"),
        ElementsAre("+", "DRG005", 12.8, "DRG:Liver", "DRG:  Liver", "MDC CODE: PRE   DRG Type: SURG"));
    EXPECT_THAT(cells("DRG470", "S1 S2 Notes"), ElementsAre(null, 1.5, "MDC CODE:    DRG Type: MED"));
}

TEST_F(CodeSetSchedules, ARowThatCannotBeAddedUndoesTheWholeRun)
{
    // The two rows before the bad code are fit to be written, so an unchanged table shows that
    // nothing of the run was kept.
    setRows("DME", "(CODEMOD, Ceiling) VALUES ('99213', 1), ('E0001', 2), ('E0002NUKE', 3)");
    const Rows before = firstSessionTable();
    EXPECT_THAT(run(openWith("DME", {0})), ElementsAre(HasText("CODEMOD")));
    EXPECT_EQ(firstSessionTable(), before);
    EXPECT_NE(windows.find("frmSchedulesDME"), nullptr);
}

TEST_F(CodeSetSchedules, ReloadsForAnotherSessionAndWritesThatOne)
{
    Window& window = openWith("DRG", {1, 3});
    // Taken before the switch, because cell() and holds() read the current session while this
    // reads the first session's table by name.
    const Rows before = firstSessionTable();
    switchToNewSession("Other");
    EXPECT_EQ(textOf(window, "Label2"), "Other");
    EXPECT_EQ(textOf(window, "Combo2"), "");
    choose(window, "Combo2", "Payer A");
    run(window);
    EXPECT_TRUE(holds("DRG001"));
    EXPECT_EQ(firstSessionTable(), before);
}

} // namespace
} // namespace velumo
