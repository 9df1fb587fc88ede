#include "support/breaking_off.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace velumo {
namespace {

class FatalProgress : public Progress {
public:
    explicit FatalProgress(qint64 steps) : left_(steps) {}

    void advance(qint64 steps) override
    {
        left_ -= steps;
        if (left_ <= 0)
            std::raise(SIGKILL);
    }

private:
    qint64 left_;
};

} // namespace

std::map<QString, std::vector<Row>> allTablesOf(Database& db)
{
    std::map<QString, std::vector<Row>> tables;
    for (const QString& name : db.texts("SELECT name FROM sqlite_schema WHERE type = 'table'"))
        tables[name] = db.rows("SELECT * FROM " + db.table(name) + " ORDER BY rowid");
    return tables;
}

bool killAtStep(qint64 step, const QString& store, const std::function<void(Database&, Progress&)>& operation)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            Database db(store, Database::Open::Existing);
            // With hardly any cache the changes reach the file long before the commit, as in a large
            // database.
            db.execute("PRAGMA cache_size = 1");
            FatalProgress progress(step);
            operation(db, progress);
        } catch (const std::exception&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

} // namespace velumo
