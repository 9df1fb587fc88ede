#include "platform/mapped_file.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace velumo {
namespace {

/// The mappings that the handler of faults knows, which a thread lists and another may fault on at once.
struct Entry {
    std::atomic<bool> isTaken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> hasFailed{false};
};
std::array<Entry, 64> entries;
struct sigaction previous;
std::uintptr_t pageSize = 0;

void chainToPrevious(int signal, siginfo_t* info, void* context)
{
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        // The fault happens again on return, and ends the program as it would have.
        std::signal(signal, SIG_DFL);
    }
}

/// A page of a mapping that the file does not hold becomes a page of zeros, and the mapping is marked.
void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Entry& entry : entries) {
        if (address >= entry.begin.load() && address < entry.end.load()) {
            void* const page = static_cast<char*>(info->si_addr) - address % pageSize;
            if (mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
                break;
            entry.hasFailed.store(true);
            return;
        }
    }
    chainToPrevious(signal, info, context);
}

bool handleBusErrors()
{
    static const bool isHandled = [] {
        pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &previous) == 0;
    }();
    return isHandled;
}

} // namespace

MappedFile::MappedFile(int descriptor, size_t size)
{
    if (size == 0 || !handleBusErrors())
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
    entry.end.store(reinterpret_cast<std::uintptr_t>(data_) + size_);
    entry.begin.store(reinterpret_cast<std::uintptr_t>(data_));
}

MappedFile::~MappedFile()
{
    if (!isMapped())
        return;
    Entry& entry = entries[entry_];
    entry.begin.store(0);
    entry.end.store(0);
    munmap(const_cast<char*>(data_), size_);
    entry.isTaken.store(false);
}

void MappedFile::release()
{
    if (isMapped())
        madvise(const_cast<char*>(data_), size_, MADV_DONTNEED);
}

} // namespace velumo
