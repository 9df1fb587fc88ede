/*
 * Checks that furnish() puts a sample database into a folder that is new, and neither restores a
 * deleted one nor replaces the user's own once the folder is in use.
 */
#include "platform/program_folder.h"
#include "support/testing.h"

namespace velumo {
namespace {

TEST(ProgramFolder, OnlyANewFolderGetsTheSampleDatabase)
{
    const ScratchFolder scratch;
    const ProgramFolder folder(scratch.file("new/home"));
    folder.furnish();
    ASSERT_TRUE(QFile::exists(folder.store()));

    scratch.write("new/home/notes.txt", "in use");
    QFile::remove(folder.store());
    folder.furnish();
    EXPECT_FALSE(QFile::exists(folder.store()));

    const QString own = scratch.write("new/home/RBRVS.MDB", "the user's");
    folder.furnish();
    EXPECT_EQ(folder.store(), own);
    EXPECT_EQ(contentOf(own), "the user's");
}

} // namespace
} // namespace velumo
