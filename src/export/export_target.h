// What the name of an export's file means, and which files no export may replace.
#pragma once

#include "export/export_job.h"
#include "platform/program_folder.h"

#include <vector>

namespace velumo {

/// The path as it is, or with the extension of a filter such as "Access (*.mdb)" when its name has none.
QString withExtensionOf(const QString& filter, const QString& path);

/// The kind that the extension names, whatever its case. Throws unless it is one of those given.
FileKind kindOfFile(const QString& path, const std::vector<FileKind>& kinds);

/// Whether a file has the reserved name or one that starts with "export", or is the store or a template under
/// any name or link.
bool isProtectedTarget(const ProgramFolder& folder, const QString& path, const QString& reservedName);

} // namespace velumo
