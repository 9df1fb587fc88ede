#include "utilities/file_check.h"

#include "platform/program_folder.h"
#include "platform/settings.h"
#include "utilities/file_version.h"

#include <QFileInfo>

namespace velumo {
namespace {

constexpr RuntimeFile files[] = {
    {"arview2.ocx", 23, 23},
    {"actrpt2.dll", 13, 2},
    {"msflxgrd.ocx", 12, 1},
    {"dbgrid32.ocx", 4, 3},
    {"comctl32.ocx", 2, 4},
    {"comdlg32.ocx", 3, 5},
    {"dblist32.ocx", 5, 6},
    {"implode.dll", 6, 7},
    {"comcat.dll", 1, 8},
    {"Msadodc.ocx", 7, 9, "msadodc.ocx"},
    {"mscal.ocx", 8, 10},
    {"mscomct2.ocx", 9, 11},
    {"mscomctl.ocx", 10, 12},
    {"msdatgrd.ocx", 11, 13},
    {"msrd3x40.dll", 14, 14},
    {"msrepl40.dll", 15, 15},
    {"mswdat10.dll", 16, 16},
    {"COMCT232.OCX", 17, 17, "comct232.ocx", "COMCT232.OCX"},
    {"Msstdfmt.dll", 24, 24, "msstdfmt.dll"},
    {"tabctl32.ocx", 18, 18},
    {"msjet40.dll", 20, 19},
    {"msmask32.ocx", 21, 20},
    {"mstext40.dll", 19, 21},
    {"msrd2x40.dll", 22, 22},
    {"mswstr10.dll", 25, 25},
    {"p2bbde.dll", 26, 26},
    {"p2bbnd.dll", 27, 27},
    {"p2bdao.dll", 28, 28},
    {"p2bxbse.dll", 29, 29},
    {"p2ctdao.dll", 30, 30},
    {"p2irdao.dll", 31, 31, "p2irdao.dll", "P2irdao.dll"},
    {"p2sevt.dll", 32, 32},
    {"p2sifmx.dll", 33, 33},
    {"p2smon.dll", 34, 34},
    {"p2sodbc.dll", 35, 35, "p2sodbc.dll", "P2sodbc.dll"},
    {"p2soledb.dll", 36, 36},
    {"p2sora7.dll", 37, 37},
    {"p2ssql.dll", 38, 38},
    {"p2ssyb10.dll", 39, 39},
    {"Sscsdk32.dll", 40, 40},
};

constexpr const char* system32 = R"(C:\Windows\System32)";
constexpr const char* systemOfNt = R"(C:\WINNT\system32)";

/// A path without a drive is on C: too.
QString localPath(const QString& drive, const QString& path)
{
    QString local = drive;
    for (const QString& name : path.section(':', -1).split('\\', Qt::SkipEmptyParts))
        local = findIgnoringCase(local, name);
    return local;
}

QString systemOfXp()
{
    for (const char* folder : {system32, systemOfNt, R"(C:\WINXP\system32)"}) {
        if (CheckDirExists(folder))
            return folder;
    }
    return {};
}

} // namespace

std::span<const RuntimeFile> runtimeFiles()
{
    return files;
}

QStringList windowsVersions()
{
    return {"Windows NT/2000 ", "Windows XP",        "Windows Vista",
            "Windows 7 32 Bit", "Windows 7 64 Bit",  "Windows 8 32 Bit",
            "Windows 8 64 Bit", "Windows 10 32 Bit", "Windows 10 64 Bit"};
}

QString SelectSystemFolder(const QString& version)
{
    if (version.trimmed() == "Windows NT/2000")
        return systemOfNt;
    if (version == "Windows XP")
        return systemOfXp();
    if (!windowsVersions().contains(version))
        return {};
    return version.endsWith("64 Bit") ? R"(C:\Windows\SysWOW64)" : system32;
}

bool CheckDirExists(const QString& path)
{
    const QString drive = settings::driveC.value();
    return !drive.isEmpty() && QFileInfo::exists(localPath(drive, path));
}

std::optional<QString> installedVersion(const QString& path)
{
    const QString local = localPath(settings::driveC.required(), path);
    return QFileInfo(local).isFile() ? std::optional(GetFileVersion(local)) : std::nullopt;
}

QString versionReport(const QStringList& versions)
{
    QStringList lines(std::size(files));
    for (int i = 0; i < std::ssize(files); ++i) {
        const RuntimeFile& file = files[i];
        const QString separator = file.reportLine <= leftRows ? " = " : "= ";
        lines[file.reportLine - 1] = file.reportName + separator + versions.value(i) + "\r\n";
    }
    return lines.join(QString());
}

} // namespace velumo
