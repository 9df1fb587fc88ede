/*
 * Builds usage maps in two forms: a row with its own bits, counted from a first page, or a row
 * that lists bitmap pages, each covering the next fixed range of the file. A set bit means a
 * listed page in usageMap but a free one in freePages.
 */
#include "formats/access/usage_map.h"

namespace velumo::jet {
namespace {

constexpr size_t mapRowSize = 69;
constexpr size_t inlineHeaderSize = 5;
constexpr size_t bitmapHeaderSize = 4;
// 64 bytes of bits, so 512 pages.
constexpr PageNumber pagesInRow = (mapRowSize - inlineHeaderSize) * 8;
constexpr PageNumber pagesInBitmap = (pageSize - bitmapHeaderSize) * 8;

void setBit(Bytes& bytes, size_t headerSize, size_t bit)
{
    // Bit 10 is the third lowest bit of the second byte after the header.
    bytes[headerSize + bit / 8] |= static_cast<char>(1 << bit % 8);
}

Bytes inlineMap(PageNumber first)
{
    Bytes row(mapRowSize, 0);
    store<quint32>(row, 1, first);
    return row;
}

Bytes emptyBitmapList()
{
    Bytes row(mapRowSize, 0);
    row[0] = 1;
    return row;
}

Bytes freePages(PageFile& file)
{
    if (file.pageCount() < pagesInRow) {
        Bytes row = inlineMap(0);
        for (PageNumber page = file.pageCount(); page < pagesInRow; ++page)
            setBit(row, inlineHeaderSize, page);
        return row;
    }
    std::vector<PageNumber> bitmaps;
    // The count is read anew each round, as the bitmaps take pages too. All are allocated before
    // any is filled, since the count decides which bits are set.
    while (bitmaps.size() * pagesInBitmap <= file.pageCount())
        bitmaps.push_back(file.allocate());
    Bytes row = emptyBitmapList();
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        Bytes bitmap = blankPage(PageType::UsageMap);
        // Only the last bitmap can get bits; the earlier ones lie wholly below the page count.
        for (size_t page = file.pageCount(); page < (i + 1) * pagesInBitmap; ++page)
            setBit(bitmap, bitmapHeaderSize, page % pagesInBitmap);
        file.put(bitmaps[i], bitmap);
        store<quint32>(row, 1 + 4 * i, bitmaps[i]);
    }
    return row;
}

} // namespace

Bytes usageMap(PageFile& file, const std::vector<PageNumber>& pages)
{
    // The first page is rounded down to a multiple of 8: pages 1003 to 1500 count from 1000 and
    // fit, as 1500 is below 1512.
    if (pages.empty() || pages.back() < pages.front() / 8 * 8 + pagesInRow) {
        const PageNumber first = pages.empty() || pages.back() < pagesInRow ? 0 : pages.front() / 8 * 8;
        Bytes row = inlineMap(first);
        for (const PageNumber page : pages)
            setBit(row, inlineHeaderSize, page - first);
        return row;
    }
    // A range without pages still gets its bitmap, because the place in the list tells which range
    // it covers.
    std::vector<Bytes> bitmaps(pages.back() / pagesInBitmap + 1, blankPage(PageType::UsageMap));
    for (const PageNumber page : pages)
        setBit(bitmaps[page / pagesInBitmap], bitmapHeaderSize, page % pagesInBitmap);
    Bytes row = emptyBitmapList();
    for (size_t i = 0; i < bitmaps.size(); ++i)
        store<quint32>(row, 1 + 4 * i, file.add(bitmaps[i]));
    return row;
}

void writeFreePageMap(PageFile& file, PageNumber number)
{
    DataPage page(number);
    page.add(freePages(file));
    page.add(inlineMap(0));
    file.put(number, page.bytes());
}

} // namespace velumo::jet
