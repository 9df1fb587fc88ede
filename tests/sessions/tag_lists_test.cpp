#include "sessions/tag_lists.h"
#include "sessions_fixture.h"

namespace velumo {
namespace {

using testing::ElementsAre;

class SavedTagLists : public SessionsFixture {
protected:
    static void enter(Window& window, const QString& tab, const QString& box, const QString& name,
                      const QString& button)
    {
        chooseTab(window, "SSTab1", tab);
        type(window, box, name);
        click(window, button);
    }
    static void save(Window& window, const QString& name)
    {
        enter(window, "Create List", "Text2", name, "btn(7)");
    }
    static void apply(Window& window, const QString& name)
    {
        enter(window, "Load List", "Combo1", name, "btn(11)");
    }
    static void remove(Window& window, const QString& name)
    {
        enter(window, "Delete List", "Combo2", name, "btn(4)");
    }

    void loadPrior(Window& window, const QString& path)
    {
        prompts.files = {{path}};
        chooseTab(window, "SSTab1", "Load List");
        click(window, "btn(5)");
    }

    QStringList tagged() { return taggedCodes(db, state.session().strSessionTable); }

    const QString file = home.file("backup/taglist.mdb");
    ScratchFolder lastYear;
};

TEST_F(SavedTagLists, ASavedListIsAnAccessTableAndLaterTagsExactlyItsCodes)
{
    Window& first = open("frmListSave");
    save(first, "  ");
    save(first, "none");
    EXPECT_FALSE(QFile::exists(file));
    setCells("10004", {{"Tag", "+"}});
    setCells("99213", {{"Tag", "+"}});
    save(first, " o'b \"x\" ");
    save(first, "O'B \"X\"");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("no current lists"), HasText("Enter a name"),
                                                 "There were no codes tagged", "Tag list save complete.",
                                                 HasText("already exists")));
    EXPECT_EQ(outputOf("mdb-export", {"-Q", file, "taglist"}),
              "tagname,tagcodemod\nO'B \"X\",10004\nO'B \"X\",99213\n");

    createSession(db, {"Other"});
    state.switchSession("Other");
    setCells("99214", {{"Tag", "+"}});
    state.setTaggedOnly(true);
    apply(open("frmListSave"), "o'b \"x\"");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Tagged list load complete."));
    EXPECT_THAT(tagged(), ElementsAre("10004", "99213"));
    EXPECT_EQ(state.currentRecords().count(), 2);

    // The box holds the name to what fits once it is in capitals, where a character may become two.
    Window& window = open("frmListSave");
    save(window, QString(15, QChar(0xDF)));
    EXPECT_EQ(textOf(window, "Text2"), QString(7, QChar(0xDF)));
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Tag list save complete."));
    EXPECT_TRUE(readTagLists(file).contains(QString(14, 'S')));
}

TEST_F(SavedTagLists, AnApplyThatCannotFinishKeepsTheTags)
{
    writeTagLists(file, {{"A", {"10004", "99213"}}});
    setCells("99214", {{"Tag", "+"}});
    Window& window = open("frmListSave");
    refuseWrites("UPDATE ON DATA0001", "new.CODEMOD = '99213'");
    apply(window, "A");
    QFile::remove(file);
    apply(window, "A");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("Refused"), "Invalid list entered"));
    EXPECT_THAT(tagged(), ElementsAre("99214"));
}

TEST_F(SavedTagLists, APriorYearsListsAreAppliedButNeverChanged)
{
    const QString prior = lastYear.file("TagList.MDB");
    writeTagLists(prior, {{"BOTH", {"10004 ", "GONE"}}, {"OLD", {"99214"}}});
    writeTagLists(file, {{"BOTH", {"99213"}}});
    const QByteArray before = contentOf(prior);
    Window& window = open("frmListSave");
    loadPrior(window, prior);
    apply(window, "both");
    EXPECT_THAT(tagged(), ElementsAre("10004"));
    prompts.takeTexts();

    remove(window, "OLD");
    remove(window, "BOTH");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre("Invalid list entered", "List deleted."));
    EXPECT_TRUE(readTagLists(file).empty());
    EXPECT_FALSE(control(window, "btn(4)").isEnabled());
    EXPECT_TRUE(contentOf(prior) == before);

    // After a save the current lists are shown, so they are the ones applied.
    save(window, "OLD");
    apply(window, "OLD");
    EXPECT_THAT(tagged(), ElementsAre("10004"));
}

TEST_F(SavedTagLists, OtherFilesAreRefusedAsAPriorYears)
{
    writeTagLists(file, {{"A", {"10004"}}});
    QFile::link(home.file("backup"), lastYear.file("link"));
    Window& window = open("frmListSave");
    click(window, "btn(5)");
    loadPrior(window, state.folder().store());
    loadPrior(window, lastYear.file("link/taglist.mdb"));
    loadPrior(window, lastYear.write("taglist.mdb", "not a database"));
    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre("No list Imported", "No file was selected.", HasText("only import from"),
                            HasText("current year"), HasText("Error Opening"), HasText("taglist.mdb")));
    EXPECT_THAT(entriesOf(window, "Combo1"), ElementsAre("A"));
}

TEST_F(SavedTagLists, AFullDiskOrADamagedFileLosesNoList)
{
    writeTagLists(file, {{"A", {"10004"}}});
    setCells("99213", {{"Tag", "+"}});
    Window& window = open("frmListSave");
    {
        const FileSizeLimit full(4096);
        save(window, "B");
        remove(window, "A");
    }
    EXPECT_EQ(readTagLists(file), (TagLists{{"A", {"10004"}}}));
    home.write("backup/taglist.mdb", "damaged");
    save(window, "B");
    EXPECT_EQ(contentOf(file), "damaged");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("in save attempt"), HasText("in delete attempt"),
                                                 HasText("in save attempt")));
}

} // namespace
} // namespace velumo
