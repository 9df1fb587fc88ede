// Hands documents and web pages to the desktop.
#pragma once

#include <QString>

namespace velumo {

/// Opens a file, given by its full path, or a web address. False when that fails for any reason.
bool ShellOpenFile(const QString& fileOrAddress);

} // namespace velumo
