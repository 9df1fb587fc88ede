/*
 * Times a session's backup, its restore and a data update, each on a desktop made from the
 * national store and filled by fillSession. What a case needs beforehand, such as the backup to
 * restore or the update file, is made outside the timed action.
 */
#include "backup/backup.h"

#include "backup/restore.h"
#include "data_builder/update_writer.h"
#include "harness.h"
#include "national_data.h"
#include "support/test_desktop.h"
#include "update/data_update.h"

namespace velumo::bench {
namespace {

/// A session in full use: every code has schedules and frequencies, and every third a tag.
void fillSession(Database& db)
{
    // Row 3 gives 3 % 3 = 0, which is false, so it gets '+'; row 4 gives 1 and so NULL. Freq1
    // stays within 0 to 499: row 500 gets 0.
    db.execute("UPDATE DATA0001 SET Tag = iif(rowid % 3, NULL, '+'), S1 = rowid * 0.37, S2 = rowid * 0.41, "
               "Freq1 = rowid % 500");
}

void backup(benchmark::State& state)
{
    TestDesktop desktop(nationalStore());
    fillSession(desktop.db);
    Progress unwatched;
    measure(state, [&] { backUpSessions(desktop.db, desktop.state.folder(), unwatched); });
    keepCopy(desktop.state.folder().file("backup"), "backup");
}
VELUMO_BENCHMARK(backup);

void restore(benchmark::State& state)
{
    TestDesktop source(nationalStore());
    fillSession(source.db);
    Progress unwatched;
    backUpSessions(source.db, source.state.folder(), unwatched);

    // An optional, so that each round can restore into a new desktop while the last one outlives
    // the rounds for keepCopy.
    std::optional<TestDesktop> target;
    measure(
        state, [&] { restoreSessions(target->db, source.state.folder(), unwatched); },
        [&] { target.emplace(nationalStore()); });
    keepCopy(target->state.folder().store(), "restore.mdb");
}
VELUMO_BENCHMARK(restore);

void data_update(benchmark::State& state)
{
    const QString update = outputFile("data_update.mdb");
    QFile::remove(update);
    buildUpdate(nationalSources(), update);
    TestDesktop desktop(nationalStore());
    fillSession(desktop.db);
    Progress unwatched;
    measure(state, [&] { applyDataUpdate(desktop.db, update, unwatched); });
}
VELUMO_BENCHMARK(data_update);

} // namespace
} // namespace velumo::bench
