// Keeps a program folder to one running copy of the program.
#pragma once

#include "platform/program_folder.h"

#include <QLockFile>

namespace velumo {

class SingleCopy {
public:
    explicit SingleCopy(const ProgramFolder& folder);

    /// Holds the folder for as long as this object lives; false when another copy does. The lock of a copy
    /// that was killed is taken over. Throws when the folder cannot be written.
    bool claim();

private:
    QLockFile lock_;
};

} // namespace velumo
