// An import as the user meets it: the note, the choice of the file and the closing message.
#pragma once

#include "import/user_import.h"
#include "ui/window.h"

namespace velumo {

void runImportCommand(const Desktop& desktop, const UserImport& what);

} // namespace velumo
