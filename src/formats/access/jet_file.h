// A Jet 3 or Jet 4 file opened through libmdb. The library trusts the numbers that it finds in a file, so
// everything that it is asked to follow, and everything that it gives back, is checked here.
#pragma once

#include "formats/access/jet_format.h"
#include "platform/mapped_file.h"

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <mdbtools.h>

namespace velumo::jet {

/// A value for each page, held by blocks of pages as they are reached, so that it costs what it holds and
/// not what the file holds, however many tables read one.
template <typename T>
class PageTable {
public:
    explicit PageTable(size_t pageCount) : blocks_(pageCount / pagesInBlock + 1) {}

    /// A value given none.
    T at(PageNumber page) const
    {
        const auto& block = blocks_.at(page / pagesInBlock);
        return block ? (*block)[page % pagesInBlock] : T();
    }
    T& operator[](PageNumber page)
    {
        auto& block = blocks_.at(page / pagesInBlock);
        if (!block)
            block = std::make_unique<std::array<T, pagesInBlock>>();
        return (*block)[page % pagesInBlock];
    }

private:
    static constexpr size_t pagesInBlock = 256;
    std::vector<std::unique_ptr<std::array<T, pagesInBlock>>> blocks_;
};

/// Places of rows.
class Places {
public:
    using OfPage = std::bitset<256>;

    explicit Places(size_t pageCount) : pages_(pageCount) {}

    OfPage of(PageNumber page) const { return pages_.at(page); }
    /// Adds a place, and tells whether it was there before.
    bool add(RowId id)
    {
        OfPage& page = pages_[id >> 8];
        const bool isThere = page.test(id & 0xFF);
        page.set(id & 0xFF);
        return isThere;
    }

private:
    PageTable<OfPage> pages_;
};

/// What a file may read of a file mapped into memory: the whole of it, since the largest file that Jet
/// writes, 2 GB, fits the address space many times over.
inline constexpr size_t wholeFile = SIZE_MAX;

/// Views of pages and rows are valid until the next page is read.
class File {
public:
    struct Slot {
        BytesView bytes;
        bool deleted = false; ///< Also set on the new place of a moved row.
        bool moved = false;   ///< The bytes begin with the row's new place.
    };

    /// Throws unless the file has no password or the given one.
    File(const QString& path, const QString& password, size_t mappedAtMost = wholeFile);

    MdbHandle* handle() const { return handle_.get(); }
    bool isJet3() const { return IS_JET3(handle_); }
    PageNumber pageCount() const { return pageCount_; }
    size_t size() const { return pageCount_ * handle_->fmt->pg_size; }

    BytesView page(PageNumber number);
    /// The number of row slots; 0 unless it is a data page of the given owner.
    size_t slotCount(PageNumber number, quint32 owner);
    Slot slot(RowId id);
    /// The pages that a usage map lists.
    std::vector<PageNumber> pagesOf(BytesView usageMap);
    /// Whether the map of free pages has the page after the last as one in use.
    bool isCutShort();
    /// A page's pieces that a value has still to name, once they have been counted.
    class PiecesToCome {
    public:
        bool isCounted() const { return countAndOne_ != 0; }
        size_t count() const { return countAndOne_ - 1; }
        void count(size_t pieces) { countAndOne_ = static_cast<quint16>(pieces + 1); }
        void name() { --countAndOne_; }

    private:
        quint16 countAndOne_ = 0; ///< 0 before they are counted.
    };
    /// What the long values of one table have read: its reader keeps one from the first row to the last.
    struct LongValueReads {
        explicit LongValueReads(const File& file);
        /// What they may still read in all, the file four times over. Each piece is charged whole, with the
        /// place of the next in a chain, and a piece named before costs its page as well: a sound table names
        /// each piece once, and so spends its content once, while a damaged row may name the pieces of
        /// another.
        size_t room;
        /// The pages that they have read, whichever piece asked for them; a piece on a kept page costs none.
        /// Each read names a piece, and a page holds at most 256, so a table that names each piece once reads
        /// at most that many pages for each page of the file, and one named again costs its page of `room`.
        size_t pagesRead = 0;
        /// The pieces that a value has named.
        Places named;
        /// For each page read and not kept: a page's rows are counted once, however often it is read.
        PageTable<PiecesToCome> unnamed;
        /// The pages whose rows have been counted.
        size_t pagesCounted = 0;
        struct KeptPage {
            PageNumber number = 0;
            Bytes bytes; ///< Empty when the page is read from the mapped file.
            PiecesToCome unnamed;
        };
        /// Pages that a value has read and that have pieces not yet named, which later rows may name, of
        /// which one chosen by `chance` goes when another is to be kept.
        std::vector<KeptPage> kept;
        /// Where a page is in `kept`, counted from 1.
        PageTable<quint16> keptAt;
        std::minstd_rand chance;
        /// The page of the piece last read when it is not among those kept.
        Bytes lastPage;
    };

    /// The whole content of a memo or long binary value, given what its row holds, charged to `reads`. Each
    /// value is stored once, and its row names its first piece wherever the rows have come to lie after years
    /// of edits. But a damaged row may name the pieces of another, or a long chain of empty pieces that
    /// leaves its page at each step, and so cost any multiple of the file.
    Bytes longValue(BytesView field, LongValueReads& reads);
    /// How often the pages mapped have been let go of, whichever tables read them.
    size_t releases() const { return releases_; }
    QString text(BytesView bytes) const;

    template <typename T>
    T read(BytesView bytes, size_t offset = 0) const
    {
        require(offset <= bytes.size() && sizeof(T) <= bytes.size() - offset);
        return qFromLittleEndian<T>(bytes.data() + offset);
    }

    /// Throws that the file is damaged unless the condition holds.
    void require(bool condition) const
    {
        if (!condition)
            failAsDamaged();
    }

private:
    [[noreturn]] void failAsDamaged() const;
    /// Throws that the long values of a table have spent their room.
    [[noreturn]] void failAsBeyondRoom() const;
    QString storedPassword() const;
    Slot slotIn(BytesView bytes, size_t row) const;
    BytesView longValuePiece(RowId id, LongValueReads& reads);
    size_t slotCountIn(BytesView bytes, quint32 owner) const;
    /// A page that libmdb does not hold: a view of the mapped file, or else of the bytes given, read into.
    BytesView readPage(PageNumber number, Bytes& bytes, const LongValueReads& reads);
    BytesView keptPage(const LongValueReads::KeptPage& page) const;
    void charge(size_t& room, size_t size) const;

    struct KeptPage {
        PageNumber number = 0;
        Bytes bytes;
    };

    QString path_;
    std::unique_ptr<MdbHandle, decltype(&mdb_close)> handle_;
    PageNumber pageCount_ = 0;
    /// Two that libmdb held before the one that it holds, since a row that has moved lies on a page other
    /// than the one being scanned, and the scan goes back and forth between them.
    std::array<KeptPage, 2> keptPages_;
    /// The file, for pages of long values, unless libmdb has to unscramble its pages.
    std::unique_ptr<MappedFile> mapped_;
    /// The pages read from `mapped_` since it last let go of them, and how often it has.
    size_t mappedReads_ = 0;
    size_t releases_ = 0;
};

} // namespace velumo::jet
