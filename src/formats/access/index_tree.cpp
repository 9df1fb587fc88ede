#include "formats/access/index_tree.h"

#include <algorithm>

namespace velumo::jet {
namespace {

constexpr size_t boundariesOffset = 27;
constexpr size_t entriesOffset = 480;
constexpr size_t entriesCapacity = pageSize - entriesOffset;

/// Writes one level of a tree. A page's entry in the level above is its own last entry and its number.
class LevelWriter {
public:
    LevelWriter(PageFile& file, PageNumber table, quint8 level, std::vector<PageNumber>& pages)
        : file_(file), table_(table), level_(level), pages_(pages)
    {
        startPage(0, file_.allocate());
    }

    void add(BytesView entry)
    {
        if (used_ + entry.size() > entriesCapacity) {
            const PageNumber next = file_.allocate();
            writePage(next);
            startPage(number_, next);
        }
        lastStart_ = used_;
        used_ += entry.copy(page_.data() + entriesOffset + used_, entry.size());
        page_[boundariesOffset + used_ / 8] |= static_cast<char>(1 << used_ % 8);
    }

    /// The last page of a level of nodes has a tail: the child for all keys above its entries.
    std::vector<Bytes> finish(PageNumber tail = 0)
    {
        store<quint32>(page_, 20, tail);
        writePage(0);
        return std::move(parentEntries_);
    }

private:
    void startPage(PageNumber previous, PageNumber number)
    {
        page_ = blankPage(level_ == 0 ? PageType::IndexLeaf : PageType::IndexNode);
        store<quint32>(page_, 4, table_);
        store<quint32>(page_, 12, previous);
        store<quint8>(page_, 26, level_);
        number_ = number;
        used_ = 0;
        pages_.push_back(number);
    }

    void writePage(PageNumber next)
    {
        store<quint16>(page_, 2, entriesCapacity - used_);
        store<quint32>(page_, 16, next);
        file_.put(number_, page_);
        const size_t childSize = level_ == 0 ? 0 : sizeof(PageNumber);
        Bytes entry = page_.substr(entriesOffset + lastStart_, used_ - lastStart_ - childSize);
        appendBigEndian<quint32>(entry, number_);
        parentEntries_.push_back(std::move(entry));
    }

    PageFile& file_;
    PageNumber table_;
    quint8 level_;
    std::vector<PageNumber>& pages_;
    Bytes page_;
    PageNumber number_ = 0;
    size_t used_ = 0;
    size_t lastStart_ = 0;
    std::vector<Bytes> parentEntries_;
};

} // namespace

void IndexTree::add(BytesView key, RowId row)
{
    const size_t offset = bytes_.size();
    bytes_ += key;
    appendBigEndian<quint32>(bytes_, row);
    char head[sizeof(quint64)] = {};
    bytes_.copy(head, sizeof head, offset);
    entries_.push_back({qFromBigEndian<quint64>(head), offset, bytes_.size() - offset});
}

IndexTree::Written IndexTree::write(PageFile& file, PageNumber table)
{
    sort();
    Written written{.distinctKeys = countDistinctKeys()};
    LevelWriter leaves(file, table, 0, written.pages);
    for (const Entry& entry : entries_)
        leaves.add(bytesOf(entry));
    std::vector<Bytes> children = leaves.finish();
    for (quint8 level = 1; children.size() > 1; ++level) {
        const PageNumber tail = written.pages.back();
        children.pop_back();
        LevelWriter nodes(file, table, level, written.pages);
        for (const Bytes& child : children)
            nodes.add(child);
        children = nodes.finish(tail);
    }
    written.root = written.pages.back();
    return written;
}

void IndexTree::sort()
{
    // Rows mostly come in runs that are sorted already, which suits a merge sort.
    std::ranges::stable_sort(entries_, [this](const Entry& a, const Entry& b) {
        return a.head != b.head ? a.head < b.head : bytesOf(a) < bytesOf(b);
    });
}

quint32 IndexTree::countDistinctKeys() const
{
    quint32 count = 0;
    BytesView previous;
    for (const Entry& entry : entries_) {
        const BytesView key = bytesOf(entry).substr(0, entry.size - sizeof(RowId));
        count += key != previous;
        previous = key;
    }
    return count;
}

} // namespace velumo::jet
