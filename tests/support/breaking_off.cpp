#include "support/breaking_off.h"

#include "platform/error.h"

#include <csignal>
#include <thread>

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

/// A child process that runs an operation, and tells its parent through a pipe when it has begun.
class Child {
public:
    explicit Child(const ChildOperation& operation)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            throw Error("No pipe for a child process.");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            try {
                operation([&] {
                    const char begun = 1;
                    [[maybe_unused]] const auto written = ::write(ends[1], &begun, 1);
                });
            } catch (const std::exception&) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(ends[1]);
        begun_ = ends[0];
    }

    ~Child()
    {
        ::close(begun_);
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Q_DISABLE_COPY_MOVE(Child)

    /// False if the child ended before it began the operation.
    bool waitUntilBegun() const
    {
        char begun = 0;
        return pid_ > 0 && ::read(begun_, &begun, 1) == 1;
    }

    void kill() const { ::kill(pid_, SIGKILL); }

    /// The status as waitpid() gives it.
    int wait()
    {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_)
            throw Error("A child process was lost.");
        return status_ = status;
    }

private:
    pid_t pid_ = -1;
    int begun_ = -1;
    int status_ = -1;
};

} // namespace

std::chrono::microseconds durationInChild(const ChildOperation& operation)
{
    Child child(operation);
    const bool begun = child.waitUntilBegun();
    const auto start = std::chrono::steady_clock::now();
    const int status = child.wait();
    if (!begun || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error("The operation failed in a child process.");
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

bool killAfter(std::chrono::microseconds delay, const ChildOperation& operation)
{
    Child child(operation);
    if (!child.waitUntilBegun()) {
        child.wait();
        return false;
    }
    std::this_thread::sleep_for(delay);
    child.kill();
    const int status = child.wait();
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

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
