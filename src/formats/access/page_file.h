// A Jet file being written, as numbered pages, and the packing of rows into such pages.
#pragma once

#include "formats/access/jet_format.h"
#include "platform/replacement_file.h"

#include <exception>
#include <vector>

namespace velumo::jet {

/// Pages are numbered in the order of their allocation and may be filled in any order.
class PageFile {
public:
    explicit PageFile(const QString& path) : file_(path) {}

    const QString& path() const { return file_.target(); }
    PageNumber pageCount() const { return firstBuffered_ + buffer_.size() / pageSize; }

    PageNumber allocate();
    void put(PageNumber number, BytesView page);
    PageNumber add(BytesView page);

    /// Fails if anything failed before, since a page may then be missing.
    void commit();

private:
    void flush();
    void write(PageNumber first, BytesView pages);

    ReplacementFile file_;
    PageNumber firstBuffered_ = 0;
    Bytes buffer_;
    std::exception_ptr failure_;
};

/// One data page, which fills from its end while the list of row offsets grows from its start.
class DataPage {
public:
    explicit DataPage(quint32 owner);

    size_t rowCount() const { return rowCount_; }
    bool hasRoomFor(size_t rowSize) const;
    void add(BytesView row);
    BytesView bytes() const { return bytes_; }

private:
    size_t freeSpace() const;

    Bytes bytes_;
    size_t rowCount_ = 0;
    size_t rowsStart_ = pageSize;
};

/// Packs rows into as many data pages as they need.
class RowPages {
public:
    RowPages(PageFile& file, quint32 owner) : file_(file), owner_(owner), page_(owner) {}

    RowId add(BytesView row);
    /// Puts a row on a page of its own, whose number the caller has allocated.
    void addAlone(PageNumber number, BytesView row);
    /// Writes the page being filled.
    void finish();

    const std::vector<PageNumber>& pages() const { return pages_; }
    /// The pages on which a database engine should try to add rows.
    std::vector<PageNumber> pagesWithRoom() const;

private:
    PageFile& file_;
    quint32 owner_;
    DataPage page_;
    PageNumber current_ = 0;
    std::vector<PageNumber> pages_;
};

} // namespace velumo::jet
