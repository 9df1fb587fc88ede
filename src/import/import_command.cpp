#include "import/import_command.h"

#include "import/import_run.h"
#include "import/table_select.h"
#include "ui/busy.h"

#include <QFileInfo>

namespace velumo {
namespace {

constexpr const char* emptyLine = "\r\n\r\n";

std::optional<Message> refusalOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.toUpper() == "RBRVS.MDB")
        return "You can not import from the RBRVS Velumo main database.";
    if (name.contains(' ')) {
        Message refusal("The name of the file you have selected cannot contain blanks. Rename your file\r\n"
                        "and try again.  See Help-Importing for additional information.");
        refusal.help = importHelpPage;
        return refusal;
    }
    return std::nullopt;
}

class ImportCommand {
public:
    ImportCommand(const Desktop& desktop, const UserImport& what)
        : desktop_(desktop), what_(what), log_(desktop.state.folder(), what.logTitle)
    {}

    void run()
    {
        const auto path = chooseFile();
        if (!path) {
            if (what_.logsEveryRun)
                saveLog();
            return;
        }
        log_.noteFile(*path);
        QString outcome = importFrom({.path = *path});
        if (const auto failure = saveLog())
            outcome = outcome.trimmed() + emptyLine + "The log could not be written.  " + *failure;
        desktop_.prompts.tell(outcome);
    }

private:
    /// Nothing when the user cancels or the file is refused.
    std::optional<QString> chooseFile()
    {
        Prompts& prompts = desktop_.prompts;
        Message note(what_.note, Icon::None, what_.noteTitle);
        note.help = importHelpPage;
        if (!prompts.confirm(note))
            return std::nullopt;
        const auto chosen = prompts.chooseFileToOpen(
            {.title = "Select the file to import from.",
             .folder = desktop_.state.folder().path(),
             .filters = {"Excel 4.0 (*.xls)", "Access (*.mdb)", "Comma Delimited Text (*.csv)",
                         "dBASE (*.dbf)", "Lotus (*.wk1)"}});
        if (!chosen) {
            log_.noteStop("No file was chosen.");
            return std::nullopt;
        }
        if (const auto refusal = refusalOf(chosen->path)) {
            prompts.tell(*refusal);
            return std::nullopt;
        }
        return chosen->path;
    }

    /// Gives the closing message.
    QString importFrom(ImportFile file)
    {
        if (file.kind() == SourceKind::Access) {
            frmTableSelect chooser(desktop_, file.path);
            if (chooser.exec() != QDialog::Accepted)
                return "Import Canceled.  Click Ok to return to main browser.";
            file.table = chooser.chosenTable();
        }

        const BusyCursor busy;
        AppState& state = desktop_.state;
        try {
            importFile(state.dbMain(), state.session().strSessionTable, what_, file, log_);
        } catch (const MissingColumn& missing) {
            return file.isFreeForm() ? problem(missing) : missing.message();
        } catch (const ImportStopped& stop) {
            log_.noteStop(stop.message(), stop.record());
            return problem(stop);
        } catch (const NothingImported& nothing) {
            return "No record was imported." + (emptyLine + nothing.message()) +
                   (log_.hasRejections() ? "  See log for details." : "");
        }
        state.RefreshGrid();
        if (log_.hasRejections())
            return "File Imported Successfully.\r\nSome records were not imported.  See log for details.";
        return rulesFor(what_, file).successText;
    }

    QString problem(const Error& reason) const { return what_.problemText + emptyLine + reason.message(); }

    /// Gives the reason when it fails.
    std::optional<QString> saveLog()
    {
        try {
            log_.save();
            return std::nullopt;
        } catch (const Error& error) {
            return error.message();
        }
    }

    const Desktop& desktop_;
    const UserImport& what_;
    ImportLog log_;
};

} // namespace

void runImportCommand(const Desktop& desktop, const UserImport& what)
{
    ImportCommand(desktop, what).run();
}

} // namespace velumo
