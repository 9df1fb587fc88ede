/*
 * Tests how a store is created, opened, refused and converted from an Access file. Tests of a
 * refusal go through expectRefusal(), which compares the file and the folder before and after the
 * attempt, so a failed opening may leave no trace. The AccessStore tests first write an Access
 * file at the path of the store and then open it, which starts the conversion. A converted store
 * takes over that path, and the original is kept under another name.
 */
#include "db/schema.h"
#include "db/store.h"
#include "formats/access/access_writer.h"
#include "platform/password_hash.h"
#include "support/rows.h"
#include "support/testing.h"

#include <QFile>

namespace velumo {
namespace {

using testing::AllOf;
using testing::Not;
using enum ColumnType;

class Store : public testing::Test {
protected:
    /// Opening must fail with a message that names the file, and must leave the folder as it was.
    void expectRefusal(const QString& reason, const QString& given = "secret")
    {
        const QByteArray before = contentOf(path);
        const QStringList entries = folder.entries();
        // The message may name the file and the reason but must not give away the password.
        EXPECT_THAT(errorOf([&] { openStore(path, given); }),
                    AllOf(HasText(path), HasText(reason), Not(HasText("secret"))));
        EXPECT_TRUE(contentOf(path) == before) << qPrintable(reason);
        EXPECT_EQ(folder.entries(), entries);
    }

    ScratchFolder folder;
    const QString path = folder.file("rbrvs.mdb");
};

TEST_F(Store, OpensOnlyWithItsPasswordWhichItDoesNotHold)
{
    createStore(path, "secret");
    // The bytes of the file are searched because the password must not be readable there.
    EXPECT_FALSE(contentOf(path).contains("secret"));
    expectRefusal("VELUMO_DB_PASSWORD", "Secret");
    EXPECT_THROW(createStore(path, "secret"), FileError);

    Database db = openStore(path, "secret");
    EXPECT_FALSE(holdsSampleData(db));
    const Record session = *db.record("SELECT * FROM SESSIONS");
    EXPECT_EQ(session["COLWS"].text().split(',').size(), 61);
    EXPECT_EQ(session["COLVS"].text().split(',').size(), 61);
    EXPECT_EQ(db.texts("SELECT COLNO FROM COLSTRUCT WHERE COLSTADEF = 'true'").join(' '),
              "0 2 3 4 5 16 19 20 21 22 23 24 44 45");
}

TEST_F(Store, AMissingOneIsNotMade)
{
    EXPECT_THAT(errorOf([&] { openStore(path, "secret"); }), AllOf(HasText(path), HasText("missing")));
    // SQLite can create a file on opening, so the folder is checked as well as the message.
    EXPECT_EQ(folder.entries(), QStringList());
}

TEST_F(Store, ADamagedOneIsLeftAsItIs)
{
    createStore(path, "secret");
    const QByteArray whole = contentOf(path);
    // The cases are an empty file, plain text, a store cut in half, and one whose first 100 bytes,
    // the SQLite header, are intact while the rest is overwritten.
    for (const QByteArray& content : {QByteArray(), QByteArray(5000, 'x'), whole.first(whole.size() / 2),
                                      whole.first(100) + QByteArray(whole.size() - 100, '\x7f')}) {
        folder.write("rbrvs.mdb", content);
        expectRefusal("damaged");
    }
    // The file stays valid SQLite here; what is wrong is a table or a row that a store must have.
    for (const char* damage : {"DROP TABLE LOCATION", "DELETE FROM PARMS_CL"}) {
        folder.write("rbrvs.mdb", whole);
        // The temporary Database closes at the end of the statement, so the damage is in the file
        // before it is opened again.
        Database(path, Database::Open::Existing).execute(damage);
        expectRefusal("damaged");
    }
}

TEST_F(Store, AForeignOneIsLeftAsItIs)
{
    Database(path, Database::Open::Create).execute("CREATE TABLE recipes (name)");
    expectRefusal("not a database of RBRVS Velumo");

    AccessWriter access(path);
    access.addTable({"recipes", {{"name"}}});
    access.commit();
    expectRefusal("not a database of RBRVS Velumo");
}

TEST_F(Store, OneThatAnotherProgramIsWritingIsReported)
{
    Database other = createStore(path, "secret");
    // The open transaction keeps its lock until the test ends.
    const Transaction writing(other);
    expectRefusal("locked");
}

TEST_F(Store, SessionNamesAreUniqueWithRegardToCase)
{
    Database db = createStore(path, "secret");
    db.insert("SESSIONS", {{"Session", "default"}});
    EXPECT_THROW(db.insert("SESSIONS", {{"Session", "Default"}}), ConstraintError);
    EXPECT_EQ(db.rows("SELECT CURCONVA, GDEC, CV44, OPTName FROM SESSIONS WHERE Session = 'default'"),
              (Rows{{0, 0, 0, {}}}));
}

class AccessStore : public Store {
protected:
    // The file differs from a store in several ways: padded codes, -1 for true, other column
    // names, numbers kept as text, an extra column and missing ones. The parameter fills USRDF in
    // the second row of DATA10000, so a test can make the conversion fail there.
    void writeAccessFile(const QString& userField)
    {
        AccessWriter access(path);
        const auto add = [&](const QString& table, const Columns& columns, const Rows& rows) {
            RowSink& sink = access.addTable({table, columns});
            for (const Row& row : rows)
                sink.write(row);
        };
        add("Parms_CL",
            {{"CURSES"}, {"CreateTables", Integer}, {"dataupdate", Date}, {"ASCuserdef"}, {"old"}},
            {{"Dr. O'Neil", 1, "2024-10-01", "1.25", "x"}});
        add("SESSIONS", {{"Session"}, {"SESTAB"}, {"CURUSEADJ", Integer}},
            {{"Default", "DATA0000", 0}, {"Dr. O'Neil", "DATA10000", -1}});
        const Columns codes{{"CODEMOD"}, {"MOD"}, {"Status"}, {"S1", Double}, {"USRDF"}, {"Notes", Memo}};
        add("DATA0000", codes, {{"10004  ", "  ", "A", 0, {}, {}}});
        add("DATA10000", codes,
            {{"99213  ", "  ", "A     ", 101.25, " ", "01995"}, {"7104626", "26", "A", {}, userField, {}}});
        add("DRG", {{"DRG", Long}, {"ARW", Double}}, {{470, 1.9}, {5, 1.5}});
        add("crosswalk", {{"HCPCS code"}, {"Descr"}}, {{"J0129", "A drug"}});
        add("UserPassword", {{"UPassword"}, {"Question1"}, {"Answer1"}, {"Answer2"}},
            {{"Opensesame", "First pet?", "Rexford", "Springfield"}});
        add("prtanalysis", {{"CPT"}}, {{"99213"}});
        access.commit();
    }
};

TEST_F(AccessStore, IsConvertedOnceAndKept)
{
    writeAccessFile("mine");
    const QByteArray original = contentOf(path);
    // This takes the name the original would get, so the original must go to rbrvs-access-2.mdb
    // and not overwrite it.
    folder.write("rbrvs-access.mdb", "an earlier one");

    // The first call converts the file and closes it. The second must open the result as a store;
    // converting again would leave another file in the folder.
    openStore(path, "secret");
    Database db = openStore(path, "secret");

    EXPECT_EQ(folder.entries(), (QStringList{"rbrvs-access-2.mdb", "rbrvs-access.mdb", "rbrvs.mdb"}));
    EXPECT_TRUE(contentOf(folder.file("rbrvs-access-2.mdb")) == original);
    EXPECT_EQ(db.rows("SELECT CURSES, CreateTables, dataupdate, ASCuserdef, S1 FROM PARMS_CL"),
              (Rows{{"Dr. O'Neil", 1, "2024-10-01", 1.25, "S1"}}));
    EXPECT_EQ(db.rows("SELECT SESTAB, CURUSEADJ FROM SESSIONS ORDER BY rowid"),
              (Rows{{"DATA0000", 0}, {"DATA10000", 1}}));
    // Trailing blanks are cut from CODEMOD and Status, and a MOD of blanks becomes null, but the
    // blank in USRDF is kept as the user's own text.
    EXPECT_EQ(db.rows("SELECT CODEMOD, MOD, Status, S1, USRDF, Notes FROM DATA10000 ORDER BY rowid"),
              (Rows{{"99213", {}, "A", 101.25, " ", "01995"}, {"7104626", "26", "A", {}, "mine", {}}}));
    // The source had six columns; the converted table has those of the master table.
    EXPECT_EQ(db.columns("DATA10000").size(), findTable(masterTable)->columns.size());
    // The number 5 becomes the text 005, filled up to three digits, and the rows keep their order.
    EXPECT_EQ(db.texts("SELECT DRG FROM DRG ORDER BY rowid"), (QStringList{"470", "005"}));
    EXPECT_EQ(db.scalar(R"(SELECT "Short Description" FROM crosswalk)"), "A drug");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM COLSTRUCT"), 61);

    const Record password = *db.record("SELECT * FROM UserPassword");
    EXPECT_EQ(password["Question1"], "First pet?");
    for (const auto& [column, secret] :
         {std::pair{"UPassword", "Opensesame"}, {"Answer1", "Rexford"}, {"Answer2", "Springfield"}}) {
        // The secrets can be checked but not read back, whereas the question stays plain.
        EXPECT_TRUE(matchesUserSecret(password[column].text(), secret));
        EXPECT_FALSE(contentOf(path).contains(secret));
    }
}

TEST_F(AccessStore, StaysWhenAValueDoesNotFitOrTheDiskIsFull)
{
    writeAccessFile("more than ten characters");
    // The text has 24 characters. The row number counts from 1, so the message points at 7104626.
    expectRefusal("Table DATA10000, row 2: USRDF cannot hold more than 10 characters.");

    writeAccessFile("mine");
    // The limit starts after the source file is written, so it is the conversion that runs out of
    // space.
    const FileSizeLimit limit(50'000);
    expectRefusal("could not be converted");
}

} // namespace
} // namespace velumo
