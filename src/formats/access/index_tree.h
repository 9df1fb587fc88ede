// Collects the keys of an index and writes them, sorted, as a tree that is built from the leaves up.
#pragma once

#include "formats/access/page_file.h"

namespace velumo::jet {

class IndexTree {
public:
    struct Written {
        PageNumber root = 0;
        std::vector<PageNumber> pages;
        quint32 distinctKeys = 0;
    };

    void add(BytesView key, RowId row);
    Written write(PageFile& file, PageNumber table);

private:
    /// An entry is a key followed by its row. Its first bytes decide most comparisons, so they are at hand.
    struct Entry {
        quint64 head;
        quint64 offset : 48;
        quint64 size : 16;
    };

    BytesView bytesOf(const Entry& entry) const { return {bytes_.data() + entry.offset, entry.size}; }
    void sort();
    quint32 countDistinctKeys() const;

    Bytes bytes_;
    std::vector<Entry> entries_;
};

} // namespace velumo::jet
