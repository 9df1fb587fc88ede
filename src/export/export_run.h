// The one run behind every export's button: the counter and the offered name, the choice of a file, the
// refusals, the overwrite question, the progress window and the messages. What differs is in ExportRules.
#pragma once

#include "export/export_job.h"
#include "ui/window.h"

#include <functional>
#include <vector>

namespace velumo {

inline constexpr const char* csvFilter = "Comma Delimited Text (*.csv)";
inline constexpr const char* accessFilter = "Access (*.mdb)";

inline constexpr const char* exportCompleted = "Export Completed";
inline constexpr const char* fileExported = "File exported successfully";
inline constexpr const char* noExportPerformed = "No Export Performed";
inline constexpr const char* errorCreatingFile = "Error creating file";

struct ExportFailure {
    ExportStage stage;
    QString reason;
    QString path; ///< Empty before a file is chosen.
    FileKind kind = FileKind::Text;
    int number = 0; ///< For the few failures that have an error number.
};

/// The usual text for the step that failed, such as "Error creating file".
QString stepText(const ExportFailure& failure);
/// The usual report: stepText(), then the reason.
QStringList stepThenReason(const ExportFailure& failure);
/// "Errors Occured during export attempt: " and the error's number, or its reason where it has none.
QString numberedFailureText(const ExportFailure& failure);

struct ExportRules {
    /// A file of the program folder that is written without a choice and without counting.
    QString fixedName;

    // The save dialog. It offers the prefix, the counter's last three digits and the ending.
    QString title = "Export";
    QString prefix = "velumo";
    QString ending;
    QStringList filters;
    bool startsInExportFolder = false; ///< The user's own, rather than the program folder.
    bool cancelCloses = false;         ///< Cancelling closes the window instead of being reported.

    /// What can be written. The extension chooses, and a name without one gets the chosen filter's.
    std::vector<FileKind> kinds{FileKind::Text, FileKind::Access};
    bool takesAnyName = false; ///< The name stays as typed, and the file is of the first kind.
    /// Refused in any folder, like every name that starts with "export" and the program's own files.
    QString reservedName = "RBRVS.MDB";
    bool countsWhenChosen = false; ///< Otherwise only a completed export advances the counter.

    QString overwriteQuestion; ///< Asked before an Access file is replaced, unless it is empty.
    QString overwriteDeclined; ///< Told after a No, unless it is empty.

    bool showsProgress = false;
    QString success = fileExported;
    QString accessSuccess;            ///< Takes its place for an Access file, unless it is empty.
    bool closesBeforeSuccess = false; ///< The window goes before the message rather than after it.
    /// The messages for a failure, in their order.
    std::function<QStringList(const ExportFailure&)> report = stepThenReason;
};

/// Writes the job's file, or throws and leaves it as it was.
using ExportWriter = std::function<void(ExportJob&)>;

enum class ExportOutcome { Completed, Cancelled, Refused, Declined, Failed };

/// Runs one export from a handler of its window and tells the user how it went. A completed export closes the
/// window as accepted.
ExportOutcome runExport(const Desktop& desktop, Window& window, const ExportRules& rules,
                        const ExportWriter& write);

} // namespace velumo
