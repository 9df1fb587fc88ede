// Writes an update database, which brings an existing store up to the release in a source folder.
#pragma once

#include "data_builder/builder.h"

namespace velumo {

/// Makes an Access file with the tables that have a source, and their release dates. The file must not exist;
/// after a failure there is none.
std::vector<LoadedSource> buildUpdate(const QString& folder, const QString& output);

} // namespace velumo
