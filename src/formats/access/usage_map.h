// Usage maps: the bitmaps that say which pages belong to a table, an index or a memo column, and which
// pages of the file are free.
#pragma once

#include "formats/access/page_file.h"

namespace velumo::jet {

/// The row that lists the given pages, which are in ascending order. Pages too far apart for one row get
/// bitmap pages, which are added to the file.
Bytes usageMap(PageFile& file, const std::vector<PageNumber>& pages);

/// Writes the map of free pages. No page may be allocated afterwards.
void writeFreePageMap(PageFile& file, PageNumber number);

} // namespace velumo::jet
