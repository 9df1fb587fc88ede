#include "platform/mapped_file.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace velumo {
namespace {

/// A mapping that the handler of faults knows, which a thread lists and unlists while another may fault on a
/// mapping of its own. The handler takes an entry only as one whole listing: its count is odd while the
/// entry changes, and moves on with each change.
struct Entry {
    std::atomic<bool> isTaken{false};
    std::atomic<unsigned> changes{0};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> hasFailed{false};

    void list(std::uintptr_t first, std::uintptr_t last)
    {
        const unsigned count = changes.load(std::memory_order_relaxed);
        changes.store(count + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        begin.store(first, std::memory_order_relaxed);
        end.store(last, std::memory_order_relaxed);
        changes.store(count + 2, std::memory_order_release);
    }

    /// Whether the address lies in the entry as it stands whole.
    bool holds(std::uintptr_t address) const
    {
        const unsigned before = changes.load(std::memory_order_acquire);
        const std::uintptr_t first = begin.load(std::memory_order_relaxed);
        const std::uintptr_t last = end.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // An entry that changes meanwhile is not the faulting thread's: a mapping is listed before it is read
        // and unlisted after, by the thread that reads it.
        return before % 2 == 0 && changes.load(std::memory_order_relaxed) == before && address >= first &&
               address < last;
    }
};
std::array<Entry, 64> entries;
struct sigaction previous;
std::uintptr_t pageSize = 0;
std::atomic<bool> isHandled{false};

/// Ends the program as SIGBUS does by default, with a core dump: once this handler returns, the signal, held
/// back while it runs, comes again to the default action.
void endAsByDefault(int signal)
{
    std::signal(signal, SIG_DFL);
    raise(signal);
}

/// A fault that is none of ours goes to the handler that was there before, as it asked to be called.
void passOn(int signal, siginfo_t* info, void* context)
{
    if (!(previous.sa_flags & SA_SIGINFO) &&
        (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN)) {
        // The fault happens again on return, and ends the program as it would have.
        std::signal(signal, SIG_DFL);
        return;
    }
    if (previous.sa_flags & SA_RESETHAND)
        std::signal(signal, SIG_DFL);
    sigset_t mask = previous.sa_mask;
    if (!(previous.sa_flags & SA_NODEFER))
        sigaddset(&mask, signal);
    sigset_t ours;
    pthread_sigmask(SIG_SETMASK, &mask, &ours);
    if (previous.sa_flags & SA_SIGINFO)
        previous.sa_sigaction(signal, info, context);
    else
        previous.sa_handler(signal);
    pthread_sigmask(SIG_SETMASK, &ours, nullptr);
}

/// A page of a mapping that the file does not hold becomes a page of zeros, and the mapping is marked.
void onBusError(int signal, siginfo_t* info, void* context)
{
    // A SIGBUS that was sent, by kill() or raise(), has no fault to take or to repeat.
    if (info->si_code <= 0) {
        endAsByDefault(signal);
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Entry& entry : entries) {
        if (entry.holds(address)) {
            void* const page = static_cast<char*>(info->si_addr) - address % pageSize;
            if (mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
                break;
            entry.hasFailed.store(true);
            return;
        }
    }
    passOn(signal, info, context);
}

} // namespace

void handleFaultsOfMappedFiles()
{
    if (isHandled.load())
        return;
    pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    // With its information, which tells the address and whether the signal was a fault; on the thread's own
    // stack of signals, where it has one, since a fault may come when its stack is nearly full; SIGBUS held
    // back while it runs, so that a second one in it ends the program rather than running it again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    struct sigaction taken = {};
    // A sanitizer may keep the signal for itself while the call succeeds: then files are read otherwise.
    isHandled.store(sigaction(SIGBUS, &action, &previous) == 0 && sigaction(SIGBUS, nullptr, &taken) == 0 &&
                    (taken.sa_flags & SA_SIGINFO) && taken.sa_sigaction == onBusError);
}

MappedFile::MappedFile(int descriptor, size_t size)
{
    if (size == 0 || !isHandled.load())
        return;
    for (size_t i = 0; i < entries.size() && entry_ < 0; ++i) {
        if (!entries[i].isTaken.exchange(true))
            entry_ = static_cast<int>(i);
    }
    if (entry_ < 0)
        return;
    void* const data = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
    if (data == MAP_FAILED) {
        entries[entry_].isTaken.store(false);
        entry_ = -1;
        return;
    }
    data_ = static_cast<const char*>(data);
    size_ = size;
    Entry& entry = entries[entry_];
    entry.hasFailed.store(false);
    failed_ = &entry.hasFailed;
    entry.list(reinterpret_cast<std::uintptr_t>(data_), reinterpret_cast<std::uintptr_t>(data_) + size_);
}

MappedFile::~MappedFile()
{
    if (!isMapped())
        return;
    Entry& entry = entries[entry_];
    entry.list(0, 0);
    munmap(const_cast<char*>(data_), size_);
    entry.isTaken.store(false);
}

void MappedFile::release()
{
    if (isMapped())
        madvise(const_cast<char*>(data_), size_, MADV_DONTNEED);
}

} // namespace velumo
