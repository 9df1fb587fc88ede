// Reads the version that a Windows program or library carries in its resources.
#pragma once

#include <QString>

namespace velumo {

/// "6.1.7600.16385"; empty for a file that carries none, whatever else it holds. Throws when the file cannot
/// be opened.
QString GetFileVersion(const QString& path);

} // namespace velumo
