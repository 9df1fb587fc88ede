#include "backup/backup_window.h"

#include "backup/backup.h"
#include "backup/backup_set.h"
#include "backup/restore.h"
#include "backup/step_error.h"
#include "ui/progress_window.h"

namespace velumo {
namespace {

QString restoreCompleteText(int codesLeftOut)
{
    QString text = "Restore complete. You will need to restart the application.";
    if (codesLeftOut == 1)
        text += "\n\n1 code of the backup is not in the current code table and was left out.";
    if (codesLeftOut > 1) {
        text += QString("\n\n%1 codes of the backup are not in the current code table and were left out.")
                    .arg(codesLeftOut);
    }
    return text;
}

} // namespace

frmBackup::frmBackup(const Desktop& desktop) : Window(desktop, "frmBackup", "Backup / Restore")
{
    auto* backUpButton = button("Command1", "Create Backup File", [this] { backUp(); });
    auto* restoreButton = button("Command2", "Restore ", [this] { restore(); });
    setFixedLayout(column({
        row({frame("Frame1", "Backup", row({backUpButton})),
             frame("Frame2", "Restore", row({restoreButton}))}),
        paragraph(
            "Note: This process make take several minutes.  Do not interrupt the process until completed",
            5200, "Label1"),
        row({gap, button("Command4", "Cancel", [this] { close(); })}),
    }));
}

void frmBackup::backUp()
{
    const auto work = [this](Progress& progress) {
        backUpSessions(state_.dbMain(), state_.folder(), progress);
    };
    if (!run("Backup", "Performing Backup", work))
        return;
    close();
    prompts_.tell("Backup complete");
}

void frmBackup::restore()
{
    if (!hasBackupFiles(state_.folder())) {
        prompts_.tell(noBackupFound);
        return;
    }
    if (!prompts_.ask(
            {" Warning: Restore will overwrite all user defined fee information.  Do you wish to continue?",
             Icon::None, "Restoring"}))
        return;

    int codesLeftOut = 0;
    const auto work = [&](Progress& progress) {
        codesLeftOut = restoreSessions(state_.dbMain(), state_.folder(), progress);
    };
    if (!run("Restoring", "Performing Restore", work))
        return;
    close();
    prompts_.tell(restoreCompleteText(codesLeftOut));
    Q_EMIT state_.exitRequested();
}

bool frmBackup::run(const QString& caption, const QString& text, const std::function<void(Progress&)>& work)
{
    try {
        ExprtInd progress(this, caption, text);
        work(progress);
        return true;
    } catch (const StepError& error) {
        prompts_.tell(error.message());
        prompts_.tell(error.step());
        return false;
    }
}

} // namespace velumo
