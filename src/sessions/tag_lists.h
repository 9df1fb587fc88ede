// Saved tag lists: named sets of codes in an Access file beside the backups.
#pragma once

#include "db/database.h"
#include "platform/program_folder.h"

#include <map>

namespace velumo {

inline constexpr const char* tagListFileName = "taglist.mdb";
inline constexpr int longestTagListName = 15;

/// The codes of each list, under its tagListName().
using TagLists = std::map<QString, QStringList>;

/// A name as it is stored and compared: trimmed, and in upper case.
QString tagListName(const QString& typed);

/// The current year's file, whether or not it is there.
QString tagListPath(const ProgramFolder& folder);
/// A missing file has no lists; a damaged one throws.
TagLists readTagLists(const QString& path);
/// Writes the whole file, and makes its folder if need be. On failure the old file stays.
void writeTagLists(const QString& path, const TagLists& lists);

QStringList taggedCodes(Database& db, const QString& table);
/// Leaves exactly these codes tagged. Those that the table lacks are passed over.
void replaceTags(Database& db, const QString& table, const QStringList& codes);

} // namespace velumo
