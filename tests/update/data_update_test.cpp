#include "sessions/session_list.h"
#include "support/access_files.h"
#include "support/access_judge.h"
#include "support/breaking_off.h"
#include "support/ftp_server.h"
#include "support/gui.h"
#include "support/test_desktop.h"
#include "update/data_update.h"
#include "update/gap_update.h"
#include "update/windows.h"

#include <QDir>
#include <QSignalSpy>

namespace velumo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

const Row codeHeading{"CODEMOD", "CPT",  "Status",   "WORKZ", "NF98WORK",
                      "F98WORK", "MRVU", "Calcflag", "CONVF", "S1"};
const Rows parameters{{"dataupdate"}, {"2026-01-05"}};
/// A file from elsewhere may pad its codes, and have something in the user's columns.
const Rows newCodes{codeHeading,
                    {"99213  ", "99213", "A", 2, 1, 0.5, 1, 1, 40, 77},
                    {"36415", "36415", "X", 0, 0, 0, 0, 1, 40, 77},
                    {"N0001", "N0001", "A", 1, 1, 1, 1, 1, 40, 77}};
const Rows newLocalities{{"state", "ST", "DESC", "CARRIER", "LOCCODE", "work", "pract", "malp"},
                         {"ALASKA", "AK", "ALL OF ALASKA", "02102", "01", 1.6, 1.2, 0.7},
                         {"FLORIDA", "FL", "MIAMI", "55555", "04", 1.1, 1.2, 2.5}};

class DataUpdate : public testing::Test, public TestDesktop {
protected:
    QString updateWith(std::map<QString, Rows> tables) const
    {
        tables.emplace("parms_upd", parameters);
        return writeAccessFile(outside.file("update.mdb"), tables);
    }

    QStringList apply(const QString& path)
    {
        Progress unwatched;
        QStringList kept = applyDataUpdate(db, path, unwatched);
        state.RefreshGrid();
        return kept;
    }

    void addSession(const char* name, double factor, const char* geoloc, double work, double pract,
                    double malp)
    {
        createSession(db, {name});
        db.update("SESSIONS",
                  {{"CURCONVF", factor},
                   {"GEOLOC", geoloc},
                   {"CURWORKGPCI", work},
                   {"CURPRACGPCI", pract},
                   {"CURMALPGPCI", malp}},
                  isSession(name));
    }

    /// The sample's Medicare files as a year later, made into an update by velumo-data.
    QString nextRelease() const
    {
        const ScratchFolder sources;
        for (const char* name : {"PPRRVU_sample.csv", "GPCI_sample.csv", "OPPSCAP_sample.csv", "LAB.csv"}) {
            sources.write(name, contentOf(QDir(VELUMO_SAMPLE_SOURCES).filePath(name))
                                    .replace(",32.5,", ",40,")
                                    .replace("/2025", "/2026"));
        }
        QDir(outside.path()).mkpath("html/rbrvs/cgi");
        QString path = outside.file("html/rbrvs/cgi/zaverare04.mdb");
        outputOf(VELUMO_DATA_PROGRAM, {"--update", sources.path(), path});
        return path;
    }

    ScratchFolder outside;
};

TEST_F(DataUpdate, SessionsGetTheNewValuesAndKeepTheUsersWork)
{
    setCells("99213", {{"Tag", "+"}, {"S1", 95.5}, {"Freq2", 7}, {"USRDF", "mine"}, {"Notes", "A note"}});
    setCells("10004", {{"S1", 3}});
    db.execute("INSERT INTO DATA0001 (CODEMOD, CPT, S2) VALUES ('DRG001', 'DRG001', 9000)");
    const auto equipment = db.rows("SELECT * FROM DME");

    EXPECT_EQ(apply(updateWith({{"DATA00001", newCodes}, {"DME1", {{"HCPCS"}}}})), QStringList());
    EXPECT_EQ(db.texts("SELECT CODEMOD FROM DATA0000"), (QStringList{"36415", "99213", "N0001"}));
    EXPECT_EQ(cell("99213", "NPART"), 160);
    EXPECT_EQ(db.rows("SELECT CODEMOD, Tag, S1, S2, Freq2, USRDF, Notes FROM DATA0001 "
                      "WHERE CODEMOD IN ('10004', '99213', 'DRG001', 'N0001') ORDER BY CODEMOD"),
              (Rows{{"10004", {}, 3, 0, 0, {}, {}},
                    {"99213", "+", 95.5, 0, 7, "mine", "A note"},
                    {"DRG001", {}, {}, 9000, {}, {}, {}},
                    {"N0001", {}, 0, 0, 0, {}, {}}}));
    EXPECT_EQ(db.rows("SELECT dataupdate, CURCONVF FROM PARMS_CL"), (Rows{{"2026-01-05", 40}}));
    EXPECT_EQ(db.rows("SELECT * FROM DME"), equipment);
}

TEST_F(DataUpdate, FactorsAndGpcisFollowUnlessTheyAreTheSessionsOwn)
{
    addSession("Renamed", 32.5, "ALASKA - ALASKA", 1.5, 1.1, 0.6);
    addSession("New carrier, own factor", 50, "FLORIDA - MIAMI", 1, 1.03, 2.4);
    addSession("Own GPCIs", 32.5, "ALASKA - ALASKA", 2, 1.1, 0.6);
    addSession("Gone", 32.5, "TEXAS - HOUSTON", 1.02, 1.01, 1.4);
    addSession("Chosen by ZIP code", 32.5, "FL - MIAMI", 1, 1.03, 2.4);

    EXPECT_THAT(apply(updateWith({{"DATA00001", newCodes}, {"location1", newLocalities}})),
                ElementsAre("New carrier, own factor", "Own GPCIs", "Gone"));
    EXPECT_EQ(
        db.rows(
            "SELECT CURCONVF, CURWORKGPCI, CURPRACGPCI, CURMALPGPCI, GEOLOC FROM SESSIONS ORDER BY rowid"),
        (Rows{{40, 1, 1, 1, "NATIONAL VALUES"},
              {40, 1, 1, 1, "NATIONAL VALUES"},
              {40, 1.6, 1.2, 0.7, "ALASKA - ALL OF ALASKA"},
              {50, 1.1, 1.2, 2.5, "FLORIDA - MIAMI"},
              {40, 2, 1.1, 0.6, "ALASKA - ALASKA"},
              {40, 1.02, 1.01, 1.4, "TEXAS - HOUSTON"},
              {40, 1.1, 1.2, 2.5, "FL - MIAMI"}}));
    EXPECT_EQ(db.scalar("SELECT WORK FROM ZIP_GPCI WHERE CARRIER = '02102'"), 1.6);
}

TEST_F(DataUpdate, TagsAndTheWageAreaAreFoundAgainByKey)
{
    db.execute("UPDATE DME SET TAG = '+' WHERE HCPCS = 'E0973' AND Mod2 = 'KE'");
    db.execute("UPDATE DRG SET TAG = '+' WHERE DRG = '291'");
    state.setParameters({{"ASCCURMSA", 2}});
    const QString area = state.wageAreas().at(2).name;

    apply(updateWith(
        {{"DME1", {{"TAG", "HCPCS", "Mod", "Mod2"}, {"+", "E0973", "NU", ""}, {{}, "E0973", "NU", "KE"}}},
         {"DRG1", {{"DRG"}, {1}, {291}}},
         {"ASCWAGEINDEX1", {{"State Name", "Wage Index", "ST_Name"}, {area, 7000, "Z"}}}}));
    EXPECT_EQ(db.rows("SELECT Mod2, TAG FROM DME ORDER BY rowid"), (Rows{{{}, {}}, {"KE", "+"}}));
    EXPECT_EQ(db.rows("SELECT DRG, TAG FROM DRG ORDER BY rowid"), (Rows{{"001", {}}, {"291", "+"}}));
    EXPECT_EQ(state.wageAreas().front().name, "User Value");
    EXPECT_EQ(state.wageIndex(), 0.7);
    EXPECT_EQ(state.session().dblConvFactor, 32.5);
}

TEST_F(DataUpdate, MergedGapCodesStayMerged)
{
    const auto gapCode = [&] { return Row{cell("36415", "STATUS"), cell("36415", "NFTPERVU")}; };
    ApplyGapUpdate(db);
    apply(updateWith({{"DATA00001", newCodes}}));
    EXPECT_EQ(gapCode(), (Row{"Xg", 0.56}));
    apply(updateWith({{"GAP1", {{"CODEMOD", "NFTPERVU"}, {"36415", 0.6}}}}));
    EXPECT_EQ(gapCode(), (Row{"Xg", 0.6}));
}

TEST_F(DataUpdate, TheToolWritesOnlyTheTablesThatHaveASource)
{
    const QString update = nextRelease();
    EXPECT_THAT(mdbtools::tables(update), ElementsAre("parms_upd", "DATA00001", "DATAOPPSVIEW1", "LAB1",
                                                      "LOCATION1", "DatesRBRVS1", "DatesLAB1"));
    EXPECT_EQ(mdbtools::rows(update, "parms_upd"), (Rows{{"2026-01-02 00:00:00", "40"}}));

    db.execute("UPDATE DATAOPPSVIEW SET Tag = '+', S1 = 5 WHERE rowid = 3");
    db.execute("UPDATE LAB SET TAG = '+' WHERE rowid % 2");
    const Sql unchanged = "SELECT carrier, CODEMOD, Tag, S1, NFTTOTAL FROM DATAOPPSVIEW UNION ALL "
                          "SELECT HCPCS, Mod, TAG, AL, GA FROM LAB UNION ALL "
                          "SELECT state, CARRIER, work, pract, malp FROM LOCATION";
    const Rows before = db.rows(unchanged);
    apply(update);
    EXPECT_EQ(db.rows(unchanged), before);
    EXPECT_EQ(cell("99213", "NPART"), 110);
}

TEST_F(DataUpdate, ABadFileAFullDiskOrAKillChangesNothing)
{
    setCells("99213", {{"S1", 95.5}});
    const auto before = allTablesOf(db);
    const auto expectRefusal = [&](const QString& path, const char* reason) {
        EXPECT_THAT(errorOf([&] { apply(path); }), HasText(reason));
        EXPECT_TRUE(allTablesOf(db) == before) << reason;
    };
    expectRefusal(outside.write("letter.mdb", "Dear Sir"), "not an Access");
    expectRefusal(home.file("export.mdb"), "not an update database");
    expectRefusal(updateWith({}), "holds no data");
    expectRefusal(updateWith({{"DATA00001", {codeHeading}}, {"location1", newLocalities}}),
                  "code table empty");
    expectRefusal(updateWith({{"DATA00001", {{"CODEMOD", "CPT"}, {"99213", "99213"}}}}), "WORKZ");
    expectRefusal(updateWith({{"DATA00001", newCodes}, {"DRG1", {{"DRG", "ARW"}, {"001", "heavy"}}}}),
                  "Table DRG1: ARW must be a number");

    const QString update = nextRelease();
    const QByteArray whole = contentOf(update);
    for (qsizetype size = whole.size() - 4096; size > 0; size -= 5 * 4096)
        expectRefusal(outside.write("cut.mdb", whole.first(size)), "cut.mdb");
    {
        const FileSizeLimit fullDisk(100'000);
        expectRefusal(update, "rbrvs.mdb");
    }
    ASSERT_TRUE(killAtStep(
        7, db.path(), [&](Database& own, Progress& progress) { applyDataUpdate(own, update, progress); }));
    EXPECT_TRUE(allTablesOf(db) == before);
}

class UpdateWizard : public DataUpdate {
protected:
    UpdateWizard()
    {
        defineUpdateWindows(windows);
        outside.write("html/rbrvs/cgi/zaverare04.dat", "zaverare04.mdb,1/2/2026\r\n");
    }

    ~UpdateWizard() override { useServer({}, {}); }

    static void useServer(const QString& address, const QByteArray& password = "s3cret")
    {
        qputenv("VELUMO_UPDATE_SERVER", address.toUtf8());
        qputenv("VELUMO_UPDATE_PASSWORD", password);
    }

    const QString update = nextRelease();
    const QSignalSpy exits{&state, &AppState::exitRequested};
};

TEST_F(UpdateWizard, UpdatesFromTheServerOnceATransferIsWhole)
{
    addSession("Contract", 50, "NATIONAL VALUES", 1, 1, 1);
    const auto before = allTablesOf(db);
    const LoopbackFtpServer breaking(outside.path(), LoopbackFtpServer::Fault::Breaks);
    useServer(breaking.address());
    Window& window = open("frmDataUpdate2");
    click(window, "btnNext");
    EXPECT_EQ(textOf(window, "lblInstalled"), "01/02/2025");
    EXPECT_EQ(textOf(window, "lblOffered"), "01/02/2026");

    click(window, "btnUpdate");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("Could not download zaverare04.mdb")));
    EXPECT_FALSE(QFile::exists(home.file("zaverare04.mdb")));
    EXPECT_TRUE(allTablesOf(db) == before);
    EXPECT_EQ(exits.size(), 0);

    const LoopbackFtpServer server(outside.path());
    useServer(server.address());
    click(window, "btnUpdate");
    EXPECT_THAT(prompts.takeTexts(),
                ElementsAre(AllOf(HasText("need to be restarted"), HasText("\nContract"))));
    EXPECT_EQ(db.rows("SELECT dataupdate, CURCONVF FROM PARMS_CL"), (Rows{{"2026-01-02", 40}}));
    EXPECT_EQ(exits.size(), 1);
}

TEST_F(UpdateWizard, WithoutAConnectionTheUserPicksTheFile)
{
    const LoopbackFtpServer server(outside.path());
    const std::vector<std::pair<QString, const char*>> cases{{"", "VELUMO_UPDATE_SERVER"},
                                                             {"127.0.0.1:1", "Could not connect"},
                                                             {server.address(), "Login denied"}};
    for (const auto& [address, reason] : cases) {
        useServer(address, "mistyped");
        Window& window = open("frmDataUpdate2");
        prompts.files = {{update}};
        click(window, "btnNext");
        EXPECT_THAT(prompts.takeTexts(), ElementsAre(AllOf(HasText(reason), Not(HasText("mistyped")))));
        EXPECT_EQ(textOf(window, "lblOffered"), "01/02/2026");
    }
    click(*windows.find("frmDataUpdate2"), "btnUpdate");
    EXPECT_EQ(state.parameter("CURCONVF"), 40);
    EXPECT_EQ(exits.size(), 1);
}

} // namespace
} // namespace velumo
