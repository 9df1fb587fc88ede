/*
 * Tests the database layer against a real file in a scratch folder: what tables accept, how names
 * are checked, what a transaction undoes, and the SQL functions that follow Access. The fee tests
 * run the generated SQL on values bound in a subquery, so they need no table of codes. The last
 * test takes one RecordView through finding, editing and requerying, and each step there depends
 * on the position the step before it left.
 */
#include "db/fee_formula.h"
#include "db/like.h"
#include "db/record_view.h"
#include "db/tables.h"
#include "support/testing.h"

#include <QSignalSpy>

namespace velumo {
namespace {

class Db : public testing::Test {
protected:
    Db()
    {
        // IN and Desc are SQL keywords, so statements work only if the column names are quoted.
        createTable(db, {.name = "ASC",
                         .columns = {{"CODE", ColumnType::Text, 7},
                                     {"IN", ColumnType::Double},
                                     {"Desc", ColumnType::Memo}},
                         .key = {"CODE"}});
    }

    // The folder must be declared before the database, which takes its path from it and has to
    // close first.
    ScratchFolder folder;
    Database db{folder.file("test.db"), Database::Open::Create};
};

TEST_F(Db, ATableAndItsCloneRefuseWhatDoesNotFit)
{
    cloneTableLayout(db, "ASC", "copy");
    for (const QString table : {"ASC", "copy"}) {
        TableInserter inserter(db, table, {"CODE", "IN", "Desc"});
        // The values are converted to the column's type: 100.0 becomes the text 100 and $1,050.50
        // the number 1050.5, while 01995 keeps its zero as text.
        inserter.write({100.0, "$1,050.50", "01995"});
        inserter.write({"a1", " ", ""});
        EXPECT_EQ(errorOf([&] { inserter.write({"2", "1.2.3", ""}); }), "IN must be a number.");
        EXPECT_EQ(errorOf([&] {
                      inserter.write({"12345678", 1, ""});
                  }),
                  "CODE cannot hold more than 7 characters.");
        // The key ignores case, so A1 collides with the a1 written above.
        EXPECT_THROW(inserter.write({"A1", 1, ""}), ConstraintError);
        EXPECT_THROW(inserter.write({Value(), 1, ""}), ConstraintError);
        EXPECT_EQ(db.rows("SELECT * FROM " + db.table(table)),
                  (std::vector<Row>{{"100", 1050.5, "01995"}, {"a1", Value(), ""}}));
    }
}

TEST_F(Db, NamesAreChecked)
{
    EXPECT_EQ(db.column("asc", "in"), "\"in\"");
    EXPECT_THROW(db.table("ASC; DROP TABLE x"), Error);
    EXPECT_THROW(db.column("ASC", "XX"), Error);
    // SQLite can take an unknown name in double quotes for a string; a misspelt column must fail
    // instead.
    EXPECT_THROW(db.scalar(R"(SELECT "XX" FROM "ASC")"), Error);
}

TEST_F(Db, ATransactionUndoesTablesAndCommittedInnerWork)
{
    {
        // The scope ends without a commit, which rolls back the new table together with the row.
        const Transaction outer(db);
        cloneTableLayout(db, "ASC", "copy");
        db.insert("ASC", {{"CODE", "1"}});
    }
    EXPECT_FALSE(db.hasTable("copy"));
    EXPECT_EQ(db.scalar(R"(SELECT count(*) FROM "ASC")"), 0);
}

TEST_F(Db, AFullDiskIsReportedAndChangesNothing)
{
    const auto fill = [&] {
        Transaction transaction(db);
        db.insert("ASC", {{"CODE", "1"}, {"Desc", QString(500'000, 'x')}});
        transaction.commit();
    };
    {
        const FileSizeLimit fullDisk(100'000);
        EXPECT_THAT(errorOf(fill), HasText("test.db"));
    }
    EXPECT_EQ(db.scalar(R"(SELECT count(*) FROM "ASC")"), 0);
    // The same connection must work again once the limit is gone; an empty text means no error.
    EXPECT_EQ(errorOf(fill), "");
}

TEST_F(Db, FunctionsRoundAsAccessDoesAndPassNullThrough)
{
    // Round and CLng take a half to the even neighbour, so 2.665 gives 2.66 and 2.5 gives 2.
    // Format rounds the same 2.665 up to 2.67.
    EXPECT_EQ(db.rows("SELECT Round(2.665, 2), CLng(2.5), Format(2.665, '#0.00'), "
                      "Round(NULL, 2), CLng(NULL), Format(NULL, '0'), NULL LIKE '*'")[0],
              (Row{2.66, 2, "2.67", {}, {}, {}, {}}));
}

TEST_F(Db, Like)
{
    // The percent sign and the underscore stand for themselves, and so does a bracket that is
    // never closed. "*ab" on "aab" needs a second try after the first a fails to lead to a match.
    const std::vector<std::tuple<QString, QString, bool>> cases{{"Heart valve", "*HEART*", true},
                                                                {"99213", "992##", true},
                                                                {"992A3", "992##", false},
                                                                {"b1", "[a-c]?", true},
                                                                {"a", "[!a]", false},
                                                                {"abc", "a%", false},
                                                                {"a_c%", "a_c%", true},
                                                                {"x[1", "*[1", true},
                                                                {"aab", "*ab", true},
                                                                {"", "*", true},
                                                                {"ÉCLAIR", "é*", true},
                                                                {"a*[#?]", likeLiteral(u"a*[#?]"), true},
                                                                {"ab", likeLiteral(u"a*"), false}};
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(db.scalar({"SELECT ? LIKE ?", {text, pattern}}).isTrue(), matches) << pattern.toStdString();
}

TEST_F(Db, TheSixFees)
{
    const auto fees = [&](const Row& code, const Pricing& pricing) {
        Row result;
        for (const Fee fee : allFees) {
            result.push_back(db.scalar(
                "SELECT " + feeSql(fee, pricing) +
                Sql(" FROM (SELECT ? AS WORKZ, ? AS NF98WORK, ? AS F98WORK, ? AS MRVU, ? AS Calcflag)",
                    code)));
        }
        return result;
    };
    const Pricing pricing{1.1, 0.9, 0.5, 1.05 * 30};
    // First fee: (0.17 × 1.1 + 0.11 × 0.9 + 0.02 × 0.5) × 31.5 = 9.324, rounded to 9.32. The next
    // two build on rounded results: 9.32 × 0.95 gives 8.85, and 8.85 × 1.15 gives 10.18. The last
    // three do the same with 0.06 in place of 0.11.
    EXPECT_EQ(fees({0.17, 0.11, 0.06, 0.02, 1}, pricing), (Row{9.32, 8.85, 10.18, 7.91, 7.51, 8.64}));
    EXPECT_EQ(fees({7.17, 4.5, 2.9, 0.55, 1}, {1.013, 0.998, 0.842, 33.4009}),
              (Row{408.07, 387.67, 445.82, 354.73, 336.99, 387.54}));
    // A Calcflag of 0 makes the fees 0, but a null one makes them null. A null NF98WORK affects
    // just the three fees that use it.
    EXPECT_EQ(fees({0.17, 0.11, 0.06, 0.02, 0}, pricing), Row(6, 0));
    EXPECT_EQ(fees({0.17, 0.11, 0.06, 0.02, {}}, pricing), Row(6));
    EXPECT_EQ(fees({0.17, {}, 0.06, 0.02, 1}, pricing), (Row{{}, {}, {}, 7.91, 7.51, 8.64}));
}

TEST(Fees, OfTheOtherCodeSets)
{
    EXPECT_EQ(jCodeFee(Charge::NonParticipating, 10), 9.5);
    EXPECT_EQ(jCodeFee(Charge::Limiting, 10), 10.92);
    EXPECT_EQ(jCodeFee(Charge::Limiting, 0), std::nullopt);
    EXPECT_EQ(ascPayment(100, 1.25), 112.5);
}

TEST_F(Db, ARecordViewFindsAndEditsInItsOwnOrder)
{
    Transaction transaction(db);
    for (int i = 0; i < 100; ++i)
        db.insert("ASC", {{"CODE", QString("c%1 ").arg(100 + i)}, {"IN", i}});
    transaction.commit();

    RecordView view(db);
    view.open({"ASC", {"CODE", "IN", {"twice", {R"("IN" * ?)", {2}}}}, R"("IN" > 9)", "CODE DESC"});
    const QSignalSpy moves(&view, &RecordView::repositioned);
    EXPECT_EQ(view.count(), 90);

    ASSERT_TRUE(view.findFirst(holdsCode("CODE", "C150")));
    EXPECT_EQ(view.value("twice"), 100);
    EXPECT_FALSE(view.findFirst(holdsCode("CODE", "c105")));
    // The failed search left the view on c150, so the next match in descending order is c140.
    ASSERT_TRUE(view.findNext(isLike("CODE", "*0 ")));
    EXPECT_EQ(view.value("IN"), 40);
    ASSERT_TRUE(view.findPrevious(isLike("CODE", "*5 ")));
    EXPECT_EQ(view.value("IN"), 45);
    EXPECT_EQ(moves.size(), 3);

    EXPECT_THROW(view.setValue("twice", 1), Error);
    EXPECT_THROW(view.setValue("IN", "word"), Error);
    // With 4 the row no longer meets the filter, yet it stays in the view until the requery.
    view.setValue("IN", 4);
    EXPECT_EQ(view.value("twice"), 8);
    EXPECT_EQ(view.count(), 90);

    // Position 80 counts down from c199 to c119. The requery drops c145 above it, and the view
    // follows its row to position 79; staying at 80 would give 18.
    view.setPosition(80);
    view.requery();
    EXPECT_EQ(view.count(), 89);
    EXPECT_EQ(view.value("IN"), 19);

    EXPECT_THROW(view.open({"ASC", {"missing"}}), Error);
    EXPECT_EQ(view.value("IN"), 19);
}

} // namespace
} // namespace velumo
