// Looks for the runtime files in a Windows system folder. Paths are written as on Windows; drive C: is the
// folder that the setting VELUMO_DRIVE_C names.
#pragma once

#include <QStringList>

#include <optional>
#include <span>

namespace velumo {

struct RuntimeFile {
    const char* name;
    int row;        ///< In the window, from 1; the right-hand rows follow the left-hand ones.
    int reportLine; ///< From 1.
    /// Its spelling in the window and in the report, where that is not `name`.
    const char* caption = name;
    const char* reportName = caption;
};

/// So many files stand on the left of the window.
inline constexpr int leftRows = 23;
/// Every version of Windows has it, so a folder without it is the wrong one.
inline constexpr QLatin1StringView essentialFile("comcat.dll");

/// In the order in which they are checked.
std::span<const RuntimeFile> runtimeFiles();
QStringList windowsVersions();

/// The system folder of one of the versions; empty when it is not known.
QString SelectSystemFolder(const QString& version);
/// Never throws.
bool CheckDirExists(const QString& path);
/// Nothing for a missing file, and an empty text for one without a version.
std::optional<QString> installedVersion(const QString& path);

/// A line for each file, given their versions in the order of runtimeFiles().
QString versionReport(const QStringList& versions);

} // namespace velumo
