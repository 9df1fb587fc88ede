// A file mapped into memory for reading, so that a part of it costs no call to read it. A page that the file
// no longer holds, since it was cut short while mapped, reads as zeros in place of stopping the program, and
// the mapping tells that it met one.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

namespace velumo {

/// Takes the faults on pages of mapped files from here on, once, before any other thread starts: a program
/// calls it first thing, and files are mapped only once it has been called and has taken them.
void handleFaultsOfMappedFiles();

class MappedFile {
public:
    /// Maps the first `size` bytes of an open file. Unless isMapped(), the file is to be read otherwise.
    MappedFile(int descriptor, size_t size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isMapped() const { return data_ != nullptr; }
    /// What is mapped, 0 unless isMapped().
    size_t size() const { return size_; }
    std::string_view bytes(size_t offset, size_t size) const { return {data_ + offset, size}; }
    /// Whether a page read so far lay beyond the end of the file, or could not be read from the disk, and so
    /// read as zeros. Any bytes read from the mapping are to be trusted only once this is false after them.
    bool hasFailed() const
    {
        // The handler runs in the thread that read the page, between its read and this.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return failed_ != nullptr && failed_->load(std::memory_order_relaxed);
    }
    /// Lets go of the pages read so far, which the process then no longer holds, and which are read again
    /// from the file when next asked for.
    void release();

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
    int entry_ = -1; ///< Where the mapping is listed for the handler of faults.
    const std::atomic<bool>* failed_ = nullptr;
};

} // namespace velumo
