#include "platform/settings.h"
#include "support/gui.h"
#include "support/test_desktop.h"
#include "utilities/file_check.h"
#include "utilities/file_version.h"
#include "utilities/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTest>
#include <QtEndian>

namespace velumo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A library of version 6.1.7600.16385 with one section, whose resources are an icon and the version.
QByteArray library(bool is64Bit = false)
{
    const quint32 optionalHeaderSize = is64Bit ? 240 : 224;
    const quint32 resourceAddress = is64Bit ? 0xD8 : 0xC8;
    const quint32 section = 0x58 + optionalHeaderSize;
    const std::pair<quint32, std::vector<quint32>> pieces[] = {
        {0, {0x5A4D}},
        {0x3C, {0x40, 0x4550, 1 << 16, 0, 0, 0, optionalHeaderSize, is64Bit ? 0x20BU : 0x10BU}},
        {resourceAddress, {0x5000}},
        {section + 12, {0x5000, 0x100, 0x200}},
        {0x20C, {2 << 16, 3, 0x800000F0, 16, 0x80000020}},
        {0x22C, {1 << 16, 1, 0x80000040}},
        {0x24C, {1 << 16, 1033, 0x60}},
        {0x260, {0x5080}},
        {0x2A8, {0xFEEF04BD, 1 << 16, 6 << 16 | 1, 7600 << 16 | 16385}}};
    QByteArray bytes(0x300, 0);
    for (const auto& [offset, numbers] : pieces)
        qToLittleEndian<quint32>(numbers.data(), std::ssize(numbers), bytes.data() + offset);
    return bytes;
}

class FileCheck : public TestDesktop, public testing::Test {
protected:
    FileCheck()
    {
        defineUtilityWindows(windows);
        qputenv(settings::driveC.variable, drive.path().toLocal8Bit());
    }
    ~FileCheck() override { qunsetenv(settings::driveC.variable); }

    void addFolder(const QString& folder) const { QDir(drive.path()).mkpath(folder); }

    ScratchFolder drive;
};

TEST_F(FileCheck, AVersionIsReadAndADamagedFileHasNone)
{
    for (const bool is64Bit : {false, true})
        EXPECT_EQ(GetFileVersion(drive.write("a.dll", library(is64Bit))), "6.1.7600.16385");
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("MZ"), library().left(0x230), QByteArray(900, -1)})
        EXPECT_EQ(GetFileVersion(drive.write("a.dll", bytes)), "");
}

TEST_F(FileCheck, TheFolderFollowsTheVersion)
{
    EXPECT_EQ(SelectSystemFolder("Windows NT/2000 "), R"(C:\WINNT\system32)");
    EXPECT_EQ(SelectSystemFolder("Windows Vista"), R"(C:\Windows\System32)");
    EXPECT_EQ(SelectSystemFolder("Windows XP"), "");
    for (const auto& [added, chosen] : {std::pair("winxp/System32", R"(C:\WINXP\system32)"),
                                        {"WINNT/system32", R"(C:\WINNT\system32)"},
                                        {"WINDOWS/system32", R"(C:\Windows\System32)"}}) {
        addFolder(added);
        EXPECT_EQ(SelectSystemFolder("Windows XP"), chosen);
    }
}

TEST_F(FileCheck, TheRowsAndTheReportShowTheLastCheck)
{
    addFolder("windows/syswow64");
    drive.write("windows/syswow64/COMCAT.DLL", "no version");
    drive.write("windows/syswow64/msstdfmt.dll", library());
    Window& window = open("frmSysCheck");
    type(window, "Combo1", "Windows 10 64 Bit");
    QTest::keyClick(&control(window, "Combo1"), Qt::Key_Return);
    EXPECT_FALSE(control(window, "Command1").isEnabled());

    choose(window, "Combo1", "Windows 10 64 Bit");
    EXPECT_THAT(prompts.takeTexts(), IsEmpty());
    EXPECT_EQ(textOf(window, "location(1)"), R"(C:\Windows\SysWOW64\comcat.dll)");
    EXPECT_EQ(textOf(window, "location(2)"), "");
    EXPECT_EQ(textOf(window, "version(24)"), "6.1.7600.16385");
    click(window, "Command1");
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lines.size(), 41);
    EXPECT_EQ(lines[0], "msflxgrd.ocx = ");
    EXPECT_EQ(lines[23], "msstdfmt.dll= 6.1.7600.16385");

    choose(window, "Combo1", "Windows 10 32 Bit");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText(R"(from path C:\Windows\System32. Verify)")));
    EXPECT_EQ(textOf(window, "version(24)"), "");
    EXPECT_FALSE(control(window, "Command1").isEnabled());

    qunsetenv(settings::driveC.variable);
    choose(window, "Combo1", "Windows XP");
    EXPECT_THAT(prompts.takeTexts(), ElementsAre(HasText("VELUMO_DRIVE_C")));
}

} // namespace
} // namespace velumo
