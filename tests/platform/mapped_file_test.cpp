#include "platform/mapped_file.h"
#include "support/testing.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace velumo {
namespace {

// The handler of bus errors that was there before ours, installed as the program starts, before the tests'
// main installs ours. It takes the faults on a mapping that a test makes for itself, counting them and
// putting a page of zeros in place of each, and ends the program on any other, as the default would.
std::atomic<std::uintptr_t> ownBegin{0};
std::atomic<std::uintptr_t> ownEnd{0};
std::atomic<size_t> ownFaults{0};

void onFaultOfOwnMapping(int signal, siginfo_t* info, void* /*context*/)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address < ownBegin.load() || address >= ownEnd.load()) {
        std::signal(signal, SIG_DFL);
        return;
    }
    ++ownFaults;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    mmap(reinterpret_cast<void*>(address - address % page), page, PROT_READ,
         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
}

const bool isHandlerBeforeInstalled = [] {
    struct sigaction action = {};
    action.sa_sigaction = onFaultOfOwnMapping;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, nullptr) == 0;
}();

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

TEST(MappedFile, FaultsOnAMappingOfItsOwnGoToTheHandlerBeforeWhileThreadsMapFiles)
{
    // A thread takes 30,000 faults on pages cut off a file that it maps itself, below the mappings that
    // four others list and unlist meanwhile, each fault on a page mapped anew from the file. Every one is
    // to reach the handler there before ours, and none to mark a mapping of the others.
    ASSERT_TRUE(isHandlerBeforeInstalled);
    const ScratchFolder folder;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = 500;
    const size_t faults = 30'000;
    QFile cut(folder.write("cut", {}));
    QFile sound(folder.write("sound", QByteArray(page, 'x')));
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly) && sound.open(QIODevice::ReadOnly));

    std::atomic<bool> isDone{false};
    std::atomic<size_t> soundMapped = 0;
    std::atomic<size_t> soundFailed = 0;
    std::atomic<size_t> soundBelow = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            while (!isDone.load()) {
                const MappedFile again(sound.handle(), page);
                soundFailed += again.hasFailed();
                soundBelow += reinterpret_cast<std::uintptr_t>(again.bytes(0, 0).data()) < ownEnd.load();
                ++soundMapped;
            }
        });
    }
    // Far below where the others' mappings go, so that an entry of theirs read as [0, end) would hold it.
    const MappedFile first(sound.handle(), page);
    ASSERT_TRUE(first.isMapped());
    const auto above = reinterpret_cast<std::uintptr_t>(first.bytes(0, 0).data());
    void* const own = mmap(reinterpret_cast<void*>(above - (std::uintptr_t(1) << 36)), pages * page,
                           PROT_READ, MAP_SHARED, cut.handle(), 0);
    ASSERT_NE(own, MAP_FAILED);
    ASSERT_LT(reinterpret_cast<std::uintptr_t>(own), above - (std::uintptr_t(1) << 30));
    const auto* const bytes = static_cast<const volatile char*>(own);
    ownBegin.store(reinterpret_cast<std::uintptr_t>(own));
    ownEnd.store(reinterpret_cast<std::uintptr_t>(own) + pages * page);
    size_t zeros = 0;
    for (size_t fault = 0; fault < faults; fault += pages) {
        for (size_t at = 0; at < pages * page; at += page)
            zeros += bytes[at] == '\0';
        // The pages of zeros that took the faults give way to the file's, which it does not hold.
        ASSERT_EQ(mmap(own, pages * page, PROT_READ, MAP_SHARED | MAP_FIXED, cut.handle(), 0), own);
    }
    isDone.store(true);
    for (std::thread& thread : threads)
        thread.join();
    ownBegin.store(0);
    ownEnd.store(0);
    munmap(own, pages * page);
    EXPECT_EQ(zeros, faults);
    EXPECT_EQ(ownFaults.load(), faults);
    EXPECT_GT(soundMapped.load(), 0);
    EXPECT_EQ(soundBelow.load(), 0);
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
