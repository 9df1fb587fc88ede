// A Jet 3 or Jet 4 file opened through libmdb. The library trusts the numbers that it finds in a file, so
// everything that it is asked to follow, and everything that it gives back, is checked here.
#pragma once

#include "formats/access/jet_format.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <mdbtools.h>

namespace velumo::jet {

/// Views of pages and rows are valid until the next page is read.
class File {
public:
    struct Slot {
        BytesView bytes;
        bool deleted = false; ///< Also set on the new place of a moved row.
        bool moved = false;   ///< The bytes begin with the row's new place.
    };

    /// Throws unless the file has no password or the given one.
    File(const QString& path, const QString& password);

    MdbHandle* handle() const { return handle_.get(); }
    bool isJet3() const { return IS_JET3(handle_); }
    size_t size() const { return pageCount_ * handle_->fmt->pg_size; }

    BytesView page(PageNumber number);
    /// The number of row slots; 0 unless it is a data page of the given owner.
    size_t slotCount(PageNumber number, quint32 owner);
    Slot slot(RowId id);
    /// The pages that a usage map lists.
    std::vector<PageNumber> pagesOf(BytesView usageMap);
    /// Whether the map of free pages has the page after the last as one in use.
    bool isCutShort();
    /// What the long values of one table have read: its reader keeps one from the first row to the last.
    struct LongValueReads {
        explicit LongValueReads(const File& file);
        /// What they may still read in all, the file four times over. Each piece is charged whole, with the
        /// place of the next in a chain. The first piece of a value, which its row names, costs no more
        /// wherever it lies; a piece that a chain names costs its page as well unless that page is kept, and
        /// a piece named before costs its page wherever it lies. The costliest sound table tried, 2,000 rows
        /// of memos of 60,000 letters (a file of 246 MB), spends 1.94 times the file, half the room, in any
        /// order of its rows: each chain's content once and the page of each piece after its first. 40,000
        /// rows of memos of 200 letters, in order or dealt out anew, spend 0.82 times the file.
        size_t room;
        /// By page and row, the pieces that a value has named, once a value names one.
        std::vector<bool> named;
        /// Pages that a value has read and that have pieces not yet named, which later rows may name, with
        /// the count of those pieces.
        std::map<PageNumber, std::pair<Bytes, size_t>> pages;
        /// The page of the piece last read when it is not among those kept.
        Bytes lastPage;
    };

    /// The whole content of a memo or long binary value, given what its row holds, charged to `reads`. Each
    /// value is stored once, and its row names its first piece wherever the rows have come to lie after years
    /// of edits. But a damaged row may name the pieces of another, or a long chain of empty pieces that
    /// leaves its page at each step, and so cost any multiple of the file.
    Bytes longValue(BytesView field, LongValueReads& reads);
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
    QString storedPassword() const;
    Slot slotIn(BytesView bytes, size_t row) const;
    BytesView longValuePiece(RowId id, bool isFirst, LongValueReads& reads);
    size_t slotCountIn(BytesView bytes, quint32 owner) const;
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
};

} // namespace velumo::jet
