#include "export/export_run.h"

#include "app/helpers.h"
#include "export/export_target.h"
#include "ui/progress_window.h"

#include <QFileInfo>

namespace velumo {
namespace {

constexpr qint64 firstCount = 1000;
constexpr qint64 lastCount = 2000;
constexpr int emptyValueError = 94;

class ExportRun {
public:
    ExportRun(const Desktop& desktop, Window& window, const ExportRules& rules)
        : state_(desktop.state), prompts_(desktop.prompts), window_(window), rules_(rules)
    {}

    ExportOutcome run(const ExportWriter& write)
    {
        try {
            return attempt(write);
        } catch (const std::exception& error) {
            report(error.what());
            return ExportOutcome::Failed;
        }
    }

private:
    ExportOutcome attempt(const ExportWriter& write)
    {
        if (!chooseFile())
            return cancel();
        if (isProtectedTarget(state_.folder(), at_.path, rules_.reservedName)) {
            prompts_.tell("You can not select files: " + rules_.reservedName +
                          " or any of the export template files (files begining with EXPORT.??\?) as the "
                          "export file.  Please pick another file name.");
            return ExportOutcome::Refused;
        }
        at_.stage = ExportStage::Naming;
        at_.kind = rules_.takesAnyName ? rules_.kinds.front() : kindOfFile(at_.path, rules_.kinds);
        at_.stage = ExportStage::Choosing;
        if (rules_.countsWhenChosen)
            advanceCounter();
        if (!mayReplace())
            return ExportOutcome::Declined;

        writeFile(write);
        if (!rules_.countsWhenChosen)
            advanceCounter();
        complete();
        return ExportOutcome::Completed;
    }

    bool chooseFile()
    {
        if (!rules_.fixedName.isEmpty()) {
            at_.path = state_.folder().file(rules_.fixedName);
            return true;
        }
        const QString folder = startingFolder();
        const QString name = rules_.prefix + QString::number(readCounter()).right(3) + rules_.ending;
        const auto chosen = prompts_.chooseFileToSave({rules_.title, folder, name, rules_.filters});
        if (!chosen)
            return false;
        at_.path = rules_.takesAnyName ? chosen->path
                                       : withExtensionOf(rules_.filters.value(chosen->filter), chosen->path);
        return true;
    }

    QString startingFolder()
    {
        const Value stored = state_.parameter("exportpath");
        if (rules_.startsInExportFolder && !stored.isNull() && stored != "(Default)") {
            if (CheckExportPath(stored.text()) != PathCheck::Missing)
                return stored.text();
            prompts_.tell("Unable to find user defined path " + stored.text() + ".");
        }
        return state_.folder().path();
    }

    qint64 readCounter()
    {
        const Value stored = state_.parameter("ExportCnt");
        if (stored.isNull()) {
            at_.number = emptyValueError;
            throw Error("The export counter has no value.");
        }
        counter_ = stored.integer();
        return *counter_;
    }

    void advanceCounter()
    {
        if (counter_)
            state_.setParameters({{"ExportCnt", (*counter_ > lastCount ? firstCount : *counter_) + 1}});
    }

    ExportOutcome cancel()
    {
        at_.stage = ExportStage::Cancelled;
        if (rules_.cancelCloses)
            window_.reject();
        else
            report("The choice of a file was cancelled.");
        return ExportOutcome::Cancelled;
    }

    bool mayReplace()
    {
        if (rules_.overwriteQuestion.isEmpty() || at_.kind != FileKind::Access ||
            !QFileInfo::exists(at_.path) || prompts_.ask(rules_.overwriteQuestion))
            return true;
        if (!rules_.overwriteDeclined.isEmpty())
            prompts_.tell(rules_.overwriteDeclined);
        return false;
    }

    void writeFile(const ExportWriter& write)
    {
        const BusyCursor busy;
        Progress unseen;
        std::optional<ExprtInd> shown;
        if (rules_.showsProgress)
            shown.emplace(&window_);
        ExportJob job{at_.path, at_.kind, shown ? *shown : unseen};
        const auto keepStage = qScopeGuard([&] { at_.stage = job.stage; });
        write(job);
    }

    void complete()
    {
        if (rules_.closesBeforeSuccess)
            window_.accept();
        const bool ownText = at_.kind == FileKind::Access && !rules_.accessSuccess.isEmpty();
        prompts_.tell(ownText ? rules_.accessSuccess : rules_.success);
        if (!rules_.closesBeforeSuccess)
            window_.accept();
    }

    void report(const QString& reason)
    {
        at_.reason = reason;
        for (const QString& text : rules_.report(at_))
            prompts_.tell(text);
    }

    AppState& state_;
    Prompts& prompts_;
    Window& window_;
    const ExportRules& rules_;
    std::optional<qint64> counter_;           ///< As read for the offered name.
    ExportFailure at_{ExportStage::Choosing}; ///< Where the run stands, should it fail now.
};

QString attachingText(const ExportFailure& failure)
{
    const bool access = failure.kind == FileKind::Access;
    return "Error attaching to output database\r\nDB:" + failure.path +
           " RecordSource:" + (access ? "export" : QFileInfo(failure.path).baseName() + '$') +
           " DBTYPE:" + (access ? "Access" : "Excel 4.0;");
}

} // namespace

QString stepText(const ExportFailure& failure)
{
    using enum ExportStage;
    if (failure.stage == Choosing || failure.stage == Cancelled)
        return noExportPerformed;
    if (failure.stage != Naming && failure.kind == FileKind::Text)
        return "Error writing Text File";
    if (failure.stage == Attaching)
        return attachingText(failure);
    return failure.stage == Writing ? "An Error occurred while exporting data" : errorCreatingFile;
}

QStringList stepThenReason(const ExportFailure& failure)
{
    return {stepText(failure), failure.reason};
}

QString numberedFailureText(const ExportFailure& failure)
{
    return "Errors Occured during export attempt: " +
           (failure.number != 0 ? QString::number(failure.number) : failure.reason);
}

ExportOutcome runExport(const Desktop& desktop, Window& window, const ExportRules& rules,
                        const ExportWriter& write)
{
    return ExportRun(desktop, window, rules).run(write);
}

} // namespace velumo
