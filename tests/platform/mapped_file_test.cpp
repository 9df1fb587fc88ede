#include "platform/mapped_file.h"
#include "support/testing.h"

#include <csignal>
#include <thread>

#include <unistd.h>

namespace velumo {
namespace {

TEST(MappedFile, APageCutOffTheFileReadsAsZerosAndIsTold)
{
    const ScratchFolder folder;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const QString path = folder.write("pages", QByteArray(2 * page, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const MappedFile mapped(file.handle(), 2 * page);
    ASSERT_TRUE(mapped.isMapped());
    EXPECT_EQ(mapped.bytes(page, 3), "xxx");
    ASSERT_TRUE(QFile::resize(path, page));
    EXPECT_EQ(mapped.bytes(page - 3, 3), "xxx");
    EXPECT_FALSE(mapped.hasFailed());
    EXPECT_EQ(mapped.bytes(page, 3), std::string(3, '\0'));
    EXPECT_TRUE(mapped.hasFailed());
}

TEST(MappedFile, FaultsAreTakenForTheMappingTheyLieInWhileAnotherThreadMapsFiles)
{
    // One thread reads 40,000 pages cut off its file while another maps a sound file and let it go,
    // over and over, listed before the first in the handler's entries and mapped above it.
    const ScratchFolder folder;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = 40'000;
    const int others = 1;
    QFile cut(folder.write("cut", {}));
    QFile sound(folder.write("sound", QByteArray(page, 'x')));
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly) && sound.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QFile::resize(cut.fileName(), qint64(pages * page)));
    std::vector<std::unique_ptr<MappedFile>> above;
    for (int i = 0; i < others; ++i)
        above.push_back(std::make_unique<MappedFile>(sound.handle(), 64 * page));
    const MappedFile mapped(cut.handle(), pages * page);
    ASSERT_TRUE(above.back()->isMapped() && mapped.isMapped());
    above.clear();
    ASSERT_TRUE(QFile::resize(cut.fileName(), 0));

    std::atomic<bool> isDone{false};
    std::atomic<size_t> soundMapped = 0;
    std::atomic<size_t> soundFailed = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < others; ++i) {
        threads.emplace_back([&] {
            while (!isDone.load()) {
                const MappedFile again(sound.handle(), page);
                soundFailed += again.hasFailed();
                ++soundMapped;
            }
        });
    }
    size_t zeros = 0;
    for (size_t at = 0; at < pages * page; at += page)
        zeros += mapped.bytes(at, 1)[0] == '\0';
    isDone.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(zeros, pages);
    EXPECT_TRUE(mapped.hasFailed());
    EXPECT_GT(soundMapped.load(), 0);
    EXPECT_EQ(soundFailed.load(), 0);
}

TEST(MappedFileDeathTest, ASignalThatNoFaultRaisedEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScratchFolder folder;
    QFile file(folder.write("file", QByteArray(100, 'x')));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const auto& send : {+[] { raise(SIGBUS); }, +[] { kill(getpid(), SIGBUS); }}) {
        EXPECT_EXIT(
            {
                const MappedFile mapped(file.handle(), 100);
                send();
                std::exit(0);
            },
            testing::KilledBySignal(SIGBUS), "");
    }
}

} // namespace
} // namespace velumo
