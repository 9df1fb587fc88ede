#include "platform/replacement_file.h"
#include "support/testing.h"

namespace velumo {
namespace {

TEST(ReplacementFile, TheTargetChangesOnlyAtCommit)
{
    const ScratchFolder folder;
    const QString target = folder.write("fees.csv", "old");
    ReplacementFile file(target);
    file.write("..w");
    file.writeAt(0, "ne");
    file.write("er");
    EXPECT_EQ(contentOf(target), "old");
    file.commit();
    EXPECT_EQ(contentOf(target), "newer");
    EXPECT_EQ(folder.entries(), QStringList{"fees.csv"});
}

TEST(ReplacementFile, AFullDiskLeavesTheOldFileAndNothingElse)
{
    const ScratchFolder folder;
    const QString target = folder.write("fees.csv", "old");
    for (const int size : {2'000, 200'000}) {
        const FileSizeLimit fullDisk(1'000);
        EXPECT_THAT(errorOf([&] { replaceFile(target, QByteArray(size, 'x')); }), HasText("fees.csv"));
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(folder.entries(), QStringList{"fees.csv"});
}

} // namespace
} // namespace velumo
