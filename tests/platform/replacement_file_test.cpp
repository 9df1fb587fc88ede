/*
 * Checks that a target file keeps its old content until commit() and that a failed write leaves it
 * as it was, with no other file beside it.
 */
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
    // Overwrites the first two bytes, so "..w" becomes "new". The next write must still append at
    // the end and not at byte 2.
    file.writeAt(0, "ne");
    file.write("er");
    EXPECT_EQ(contentOf(target), "old");
    file.commit();
    EXPECT_EQ(contentOf(target), "newer");
    EXPECT_EQ(folder.entries(), QStringList{"fees.csv"});
}

TEST(ReplacementFile, AFullDiskIsToldInTheSystemsWordsAndLeavesTheOldFileAndNothingElse)
{
    const ScratchFolder folder;
    const QString target = folder.write("fees.csv", "old");
    // Past the limit the system says "File too large", where a full disk says "No space left on device".
    const QString told = target + ": " + qt_error_string(EFBIG);
    const std::function<void(ReplacementFile&)> writes[] = {
        [](ReplacementFile& file) { file.write(QByteArray(1'001, 'x')); },
        [](ReplacementFile& file) {
            // 600 writes of 2 bytes make 1,200, so the limit of 1,000 is passed by many small
            // writes, none of which is too large alone.
            for (int i = 0; i < 600; ++i)
                file.write("xx");
        },
        [](ReplacementFile& file) { file.write(QByteArray(200'000, 'x')); },
        [](ReplacementFile& file) { file.writeAt(4'000, "x"); },
    };
    for (const auto& write : writes) {
        // Lives for one round, so the limit is lifted again before the next.
        const FileSizeLimit fullDisk(1'000);
        EXPECT_EQ(errorOf([&] {
                      ReplacementFile file(target);
                      write(file);
                      file.commit();
                  }),
                  told);
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(folder.entries(), QStringList{"fees.csv"});
}

} // namespace
} // namespace velumo
