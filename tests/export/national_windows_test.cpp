#include "national_fixture.h"
#include "support/gui.h"

#include <QTest>

namespace velumo {
namespace {

using testing::ElementsAre;

constexpr const char* nextButton = "Command1(1)";
constexpr const char* backButton = "Command1(2)";
constexpr const char* overwriteQuestion = "File already exits.  Do you wish to overwrite this file?";
constexpr const char* exportFailed = "Error exporting to the path and filename selected";

class NationalWindows : public NationalFixture {
protected:
    /// A wizard on its last page for one of the tables.
    Window& wizardFor(int table, const QString& name = "frmExportWiz")
    {
        Window& wizard = open(name);
        click(wizard, nextButton);
        click(wizard, element("Option1", table));
        if (table == 0)
            click(wizard, nextButton);
        return wizard;
    }

    QStringList finish(const Window& wizard, const QString& target)
    {
        prompts.files = {{target}};
        click(wizard, nextButton);
        return prompts.takeTexts();
    }
};

TEST_F(NationalWindows, BackKeepsTheChoicesAndTheyReachTheFile)
{
    for (const auto& [name, column] :
         {std::pair{"frmExportWiz", "AL_10112_00"}, {"frmExportWizBeta", "10112_00"}}) {
        const Window& wizard = wizardFor(0, name);
        click(wizard, "Option1(6)");
        type(wizard, "Text1", "10");
        EXPECT_EQ(textOf(wizard, nextButton), "Next >>");
        click(wizard, backButton);
        click(wizard, backButton);
        EXPECT_TRUE(control(wizard, "Frame3").isVisible());
        EXPECT_FALSE(control(wizard, backButton).isEnabled());
        click(wizard, nextButton);
        click(wizard, nextButton);
        EXPECT_EQ(textOf(wizard, nextButton), "Next");

        QFile::remove(path);
        EXPECT_THAT(finish(wizard, path), ElementsAre("Export Successful"));
        EXPECT_EQ(windows.find(name), nullptr);
        EXPECT_EQ(judge("RBRVS_States", {column})[0], "57.6");
    }
}

TEST_F(NationalWindows, EachTableIsOfferedUnderItsOwnCountedName)
{
    const std::pair<const char*, const char*> cases[] = {{"NATRBRVS000.mdb", "RBRVS_States"},
                                                         {"NATLAB001.mdb", "LAB_States"},
                                                         {"NATDME002.mdb", "DME_States"},
                                                         {"NATJCODE003.mdb", "JCD_States"}};
    for (int option = 0; const auto& [offered, table] : cases) {
        EXPECT_THAT(finish(wizardFor(option++), home.file(offered)), ElementsAre("Export Successful"));
        EXPECT_EQ(prompts.fileChoices.last().name, offered);
        EXPECT_THAT(mdbtools::tables(home.file(offered)), ElementsAre(table));
    }
}

TEST_F(NationalWindows, TheWizardStaysUsableUntilTheChoiceOfAFileIsCancelled)
{
    const Window& wizard = wizardFor(2);
    home.write("national.mdb", "old");
    EXPECT_THAT(finish(wizard, home.file("RBRVS.mdb")), ElementsAre(HasText("You can not select files")));
    EXPECT_THAT(finish(wizard, path), ElementsAre(overwriteQuestion));
    EXPECT_THAT(finish(wizard, home.file("missing/x.mdb")),
                ElementsAre(exportFailed, HasText("missing/x.mdb")));
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(state.parameter("ExportCnt"), 1002);
    EXPECT_TRUE(control(wizard, "Frame1").isVisible());

    state.setParameters({{"ExportCnt", {}}});
    EXPECT_THAT(finish(wizard, path), ElementsAre("Errors Occured during export attempt: 94"));

    state.setParameters({{"ExportCnt", 1002}});
    prompts.files.clear();
    click(wizard, nextButton);
    EXPECT_TRUE(prompts.takeTexts().isEmpty());
    EXPECT_EQ(windows.find("frmExportWiz"), nullptr);
}

TEST_F(NationalWindows, ThePercentageBoxTakesFourNumericCharacters)
{
    const Window& wizard = wizardFor(0);
    home.write("national.mdb", "old");
    EXPECT_THAT(finish(wizard, path), ElementsAre(overwriteQuestion));
    EXPECT_EQ(textOf(wizard, "Text1"), "0");

    type(wizard, "Text1", "-1x.25");
    EXPECT_EQ(textOf(wizard, "Text1"), "-1.2");
    QTest::keyClick(&control(wizard, "Text1"), Qt::Key_Return);
    EXPECT_TRUE(control(wizard, nextButton).hasFocus());
    EXPECT_EQ(prompts.fileChoices.size(), 1);
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("must be numeric")));
}

TEST_F(NationalWindows, LookupsWriteTheirFixedFileAndAskBeforeReplacingIt)
{
    struct Case {
        QString window;
        QString file;
        QString table;
        QStringList beforeReason;
    };
    const Case cases[] = {{"frmExportWiz2", "RBRVS_Lookup.mdb", "RBRVS_Facility", {exportFailed}},
                          {"frmExportWiz3", "RBRVS_FA_NF_Fee_By_Loc_Carrier.mdb", "RBRVS_FA_NF_Fees", {}}};
    for (const Case& one : cases) {
        const Window& window = open(one.window);
        const auto create = [&](bool replace) {
            prompts.answers = {replace};
            click(window, "Command1");
            return prompts.takeTexts();
        };
        db.execute("UPDATE LOCATION SET malp = NULL WHERE ST = 'CA'");
        EXPECT_EQ(create(true),
                  one.beforeReason + QStringList{"A GPCI is missing for BAY (carrier 01112, locality 05)."});
        db.execute("UPDATE LOCATION SET malp = 1");

        path = home.write(one.file, "old");
        EXPECT_THAT(create(false), ElementsAre(overwriteQuestion));
        EXPECT_EQ(contentOf(path), "old");
        EXPECT_THAT(create(true), ElementsAre(overwriteQuestion, "Export Successful"));
        EXPECT_TRUE(mdbtools::tables(path).contains(one.table));
        EXPECT_EQ(windows.find(one.window), nullptr);
    }
    EXPECT_EQ(state.parameter("ExportCnt"), 1000);
}

} // namespace
} // namespace velumo
