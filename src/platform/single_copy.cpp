#include "platform/single_copy.h"

#include "platform/error.h"

namespace velumo {

SingleCopy::SingleCopy(const ProgramFolder& folder) : lock_(folder.path() + "/.lock")
{
    // A running copy also holds the system's lock on the file, so age alone never takes its lock away. The
    // age frees a file that names no process of this machine, as after a power cut.
    lock_.setStaleLockTime(1000);
}

bool SingleCopy::claim()
{
    if (lock_.tryLock(0))
        return true;
    if (lock_.error() != QLockFile::LockFailedError)
        throw FileError(lock_.fileName(), "The program folder cannot be written.");
    return false;
}

} // namespace velumo
