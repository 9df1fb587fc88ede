// Builds a store from a source folder: Medicare's release files, and <TABLE>.csv files for the other tables.
#pragma once

#include "db/database.h"

namespace velumo {

/// A source file that was read, and the table that it went into.
struct LoadedSource {
    QString fileName;
    QString table;
    qint64 tableRows = 0;
};

/// Fills a new store from the folder. Files of other names are passed over; a folder without any source is an
/// error.
std::vector<LoadedSource> loadSources(Database& db, const QString& folder);

/// Makes the file, which must not exist. After a failure there is none.
std::vector<LoadedSource> buildStore(const QString& folder, const QString& output, const QString& password);

} // namespace velumo
