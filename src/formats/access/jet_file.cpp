#include "formats/access/jet_file.h"

#include "formats/access/jet_testing.h"
#include "platform/error.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include <unistd.h>

namespace velumo::jet {
namespace {

constexpr size_t maxSlots = 256;
/// The pages of long values that one table keeps for their pieces still to come, beyond which one goes for
/// each that comes: enough that memos dealt out anew among tens of thousands of rows are read about once. A
/// page of the mapped file is kept without a copy; of the rest, 8 MB at the most.
constexpr size_t maxKeptPages = 2048;
/// The file lets go of the pages that it has mapped after this many reads, while the table reading keeps no
/// more than a quarter of this many, as one whose memos lie in the order of its rows: those are not read
/// again, and a file of many tables holds no more than one table's worth. One that keeps more reads pages
/// again and again, and holding what was mapped is what makes the next read cheap, at any size of the file.
/// What it holds is the file's own pages, which the system has in memory for reading the file anyway and
/// takes back when it needs them, not memory of the program's.
constexpr size_t pageReadsBetweenReleases = 1024;
/// What the long values of a table may read in all, in times the file: a sound table reads each piece once.
constexpr size_t roomInFiles = 4;
/// In a row's offset, marks a row that has been deleted.
constexpr quint16 deletedFlag = 0x8000;

/// What a test asks to be done once a piece has been found in its page, before its bytes are read.
std::function<void(PageNumber)> pieceFound;

/// After the mark a text has one byte for each character; each zero byte switches between that and two.
QString expand(BytesView bytes)
{
    if (bytes.find('\0') == BytesView::npos)
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString text;
    size_t width = 1;
    while (!bytes.empty()) {
        if (bytes.front() == 0) {
            width = 3 - width;
            bytes.remove_prefix(1);
        } else if (bytes.size() >= width) {
            text += width == 1 ? QChar::fromLatin1(bytes.front())
                               : QChar(qFromLittleEndian<quint16>(bytes.data()));
            bytes.remove_prefix(width);
        } else {
            break;
        }
    }
    return text;
}

void addSetBits(std::vector<PageNumber>& pages, PageNumber first, BytesView bitmap)
{
    for (size_t bit = 0; bit < 8 * bitmap.size(); ++bit) {
        if (bitmap[bit / 8] >> bit % 8 & 1)
            pages.push_back(first + bit);
    }
}

} // namespace

File::File(const QString& path, const QString& password, size_t mappedAtMost)
    : path_(path), handle_(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS), mdb_close)
{
    require(handle_ != nullptr);
    const qint64 size = QFileInfo(path).size();
    pageCount_ = size / handle_->fmt->pg_size;
    require(pageCount_ > cataloguePage && size % handle_->fmt->pg_size == 0);
    if (const QString stored = storedPassword(); !stored.isEmpty() && stored != password)
        throw FileError(path, "Not a valid password.");
    mapped_ = std::make_unique<MappedFile>(
        fileno(handle_->f->stream), handle_->f->db_key == 0 ? std::min(this->size(), mappedAtMost) : 0);
}

/// Opening leaves the unscrambled header in libmdb's page buffer.
QString File::storedPassword() const
{
    const BytesView header(reinterpret_cast<const char*>(handle_->pg_buf), handle_->fmt->pg_size);
    if (isJet3()) {
        const BytesView stored = header.substr(passwordOffset, 20);
        return text(stored.substr(0, stored.find('\0')));
    }
    const double created = read<double>(header, creationDateOffset);
    require(std::abs(created) < 1e9);
    const auto mask = static_cast<quint32>(static_cast<qint32>(created));
    QString password;
    for (size_t i = 0; i < 20; ++i) {
        const QChar character(
            static_cast<char16_t>(read<quint16>(header, passwordOffset + 2 * i) ^ mask >> i % 2 * 16));
        if (character.isNull())
            break;
        password += character;
    }
    return password;
}

BytesView File::page(PageNumber number)
{
    const auto size = static_cast<size_t>(handle_->fmt->pg_size);
    char* const buffer = reinterpret_cast<char*>(handle_->pg_buf);
    require(number > 0 && number < pageCount_);
    if (const PageNumber last = handle_->cur_pg; number != last) {
        const auto wanted = std::ranges::find(keptPages_, number, &KeptPage::number);
        // The page that libmdb holds is kept, in place of the kept one that is not wanted now.
        if (last != 0 && std::ranges::find(keptPages_, last, &KeptPage::number) == keptPages_.end()) {
            KeptPage& spare = wanted == keptPages_.begin() ? keptPages_[1] : keptPages_[0];
            spare.number = last;
            spare.bytes.assign(buffer, size);
        }
        if (wanted != keptPages_.end()) {
            std::memcpy(buffer, wanted->bytes.data(), size);
            handle_->cur_pg = number;
        } else {
            require(mdb_read_pg(handle(), number) == handle_->fmt->pg_size);
        }
    }
    return {buffer, size};
}

BytesView File::readPage(PageNumber number, Bytes& bytes, const LongValueReads& reads)
{
    // From the mapped file, or else straight from the file, which leaves the page of the table's rows in
    // libmdb's buffer where it is, and costs one call in place of libmdb's four, unless libmdb has to
    // unscramble the page.
    const auto size = static_cast<size_t>(handle_->fmt->pg_size);
    if (const size_t offset = size_t{number} * size; offset + size <= mapped_->size()) {
        if (++mappedReads_ % pageReadsBetweenReleases == 0 &&
            reads.kept.size() <= pageReadsBetweenReleases / 4) {
            mapped_->release();
            ++releases_;
        }
        return mapped_->bytes(offset, size);
    }
    if (handle_->f->db_key != 0) {
        require(mdb_read_alt_pg(handle(), number) == handle_->fmt->pg_size);
        bytes.assign(reinterpret_cast<const char*>(handle_->alt_pg_buf), size);
        return bytes;
    }
    bytes.resize(size);
    const ssize_t read = ::pread(fileno(handle_->f->stream), bytes.data(), size, off_t{number} * size);
    require(read == handle_->fmt->pg_size);
    return bytes;
}

BytesView File::keptPage(const LongValueReads::KeptPage& page) const
{
    const auto size = static_cast<size_t>(handle_->fmt->pg_size);
    return page.bytes.empty() ? mapped_->bytes(size_t{page.number} * size, size) : page.bytes;
}

size_t File::slotCount(PageNumber number, quint32 owner)
{
    return slotCountIn(page(number), owner);
}

size_t File::slotCountIn(BytesView bytes, quint32 owner) const
{
    if (read<quint8>(bytes) != static_cast<quint8>(PageType::Data) || read<quint32>(bytes, 4) != owner)
        return 0;
    const size_t count = read<quint16>(bytes, handle_->fmt->row_count_offset);
    require(count <= maxSlots);
    return count;
}

File::Slot File::slot(RowId id)
{
    return slotIn(page(id >> 8), id & 0xFF);
}

File::Slot File::slotIn(BytesView bytes, size_t row) const
{
    enum { OffsetMask = 0x1FFF, Moved = 0x4000, Deleted = deletedFlag };
    const size_t countOffset = handle_->fmt->row_count_offset;
    const size_t count = read<quint16>(bytes, countOffset);
    require(read<quint8>(bytes) == static_cast<quint8>(PageType::Data) && row < count);
    const quint16 entry = read<quint16>(bytes, countOffset + 2 + 2 * row);
    const size_t start = entry & OffsetMask;
    const size_t end = row == 0 ? bytes.size() : read<quint16>(bytes, countOffset + 2 * row) & OffsetMask;
    require(start >= countOffset + 2 + 2 * count && start <= end && end <= bytes.size());
    return {bytes.substr(start, end - start), (entry & Deleted) != 0, (entry & Moved) != 0};
}

std::vector<PageNumber> File::pagesOf(BytesView usageMap)
{
    std::vector<PageNumber> pages;
    const quint8 kind = read<quint8>(usageMap);
    if (kind == 0) {
        const auto first = read<quint32>(usageMap, 1);
        addSetBits(pages, first, usageMap.substr(5));
        return pages;
    }
    require(kind == 1);
    for (size_t i = 0; 4 * i + 5 <= usageMap.size(); ++i) {
        if (const auto number = read<quint32>(usageMap, 1 + 4 * i)) {
            const BytesView bitmap = page(number);
            require(read<quint8>(bitmap) == static_cast<quint8>(PageType::UsageMap));
            addSetBits(pages, i * 8 * (bitmap.size() - 4), bitmap.substr(4));
            require(pages.size() < pageCount_);
        }
    }
    return pages;
}

bool File::isCutShort()
{
    // A page that the map does not reach is free.
    const auto isInUse = [](BytesView bitmap, size_t bit) {
        return bit / 8 < bitmap.size() && !(bitmap[bit / 8] >> bit % 8 & 1);
    };
    const BytesView map = slot(rowId(1, 0)).bytes;
    if (read<quint8>(map) == 0) {
        const auto first = read<quint32>(map, 1);
        return first > pageCount_ || isInUse(map.substr(5), pageCount_ - first);
    }
    const size_t pagesInBitmap = 8 * static_cast<size_t>(handle_->fmt->pg_size - 4);
    const auto bitmap = read<quint32>(map, 1 + 4 * (pageCount_ / pagesInBitmap));
    return bitmap >= pageCount_ ||
           (bitmap != 0 && isInUse(page(bitmap).substr(4), pageCount_ % pagesInBitmap));
}

void File::charge(size_t& room, size_t size) const
{
    if (size > room)
        failAsBeyondRoom();
    room -= size;
}

File::LongValueReads::LongValueReads(const File& file)
    : room(roomInFiles * file.size()),
      named(file.pageCount()),
      unnamed(file.pageCount()),
      keptAt(file.pageCount())
{}

BytesView File::longValuePiece(RowId id, LongValueReads& reads)
{
    const PageNumber number = id >> 8;
    const size_t slot = id & 0xFF;
    require(number > 0 && number < pageCount_);
    // A sound table names each piece once, its first from a row and the next from the piece before, in the
    // order that years of edits have left. A piece named again, by a chain that comes back or by rows that
    // name one value, costs its page.
    const bool isNamedAgain = reads.named.add(id);
    if (isNamedAgain)
        charge(reads.room, handle_->fmt->pg_size);

    // A page is kept for its pieces that are still to be named, and dropped with the last, so that the pages
    // of memos in the order of their rows are dropped as they are read, and those of memos dealt out anew
    // are read once while they fit. Beyond that a kept page chosen by chance goes: any rule of which goes
    // first, the lowest or the one used longest ago, has an order of the rows that drops each page just
    // before it is needed.
    const auto isDeleted = [&](BytesView bytes, size_t row) {
        return (read<quint16>(bytes, handle_->fmt->row_count_offset + 2 + 2 * row) & deletedFlag) != 0;
    };
    const auto drop = [&](size_t at) {
        LongValueReads::KeptPage& page = reads.kept[at];
        reads.keptAt[page.number] = 0;
        reads.unnamed[page.number] = page.unnamed;
        Bytes content = std::move(page.bytes);
        if (at + 1 < reads.kept.size()) {
            page = std::move(reads.kept.back());
            reads.keptAt[page.number] = static_cast<quint16>(at + 1);
        }
        reads.kept.pop_back();
        return content;
    };
    // The page's pieces still to be named, which a kept page holds and the table the others.
    const size_t at = reads.keptAt.at(number);
    BytesView bytes;
    PiecesToCome* unnamed = nullptr;
    if (at > 0) {
        LongValueReads::KeptPage& page = reads.kept[at - 1];
        bytes = keptPage(page);
        unnamed = &page.unnamed;
    } else {
        ++reads.pagesRead;
        bytes = readPage(number, reads.lastPage, reads);
        unnamed = &reads.unnamed[number];
    }
    // Each piece is charged as it is read, so that one which holds little or nothing costs its whole size.
    const BytesView piece = slotIn(bytes, slot).bytes;
    charge(reads.room, piece.size());

    // They are counted when it is first read, and then as they are named.
    if (!unnamed->isCounted()) {
        ++reads.pagesCounted;
        const size_t count = slotCountIn(bytes, longValueOwner);
        require(count > 0);
        const Places::OfPage named = reads.named.of(number);
        size_t toCome = 0;
        for (size_t row = 0; row < count; ++row)
            toCome += !named.test(row) && !isDeleted(bytes, row);
        unnamed->count(toCome);
    } else if (!isNamedAgain && !isDeleted(bytes, slot)) {
        unnamed->name();
    }
    if (at > 0 && unnamed->count() == 0) {
        // Its bytes stay for the piece's.
        reads.lastPage = drop(at - 1);
    } else if (at == 0 && unnamed->count() > 0) {
        // The page that goes leaves its bytes for the next page read.
        const PiecesToCome left = *unnamed;
        Bytes spare;
        if (reads.kept.size() >= maxKeptPages)
            spare = drop(reads.chance() % reads.kept.size());
        // A page of the mapped file is kept as a view of it, whatever the bytes last read into hold.
        const bool isCopy = bytes.data() == reads.lastPage.data();
        reads.kept.push_back({number, isCopy ? std::move(reads.lastPage) : Bytes(), left});
        reads.keptAt[number] = static_cast<quint16>(reads.kept.size());
        reads.lastPage = std::move(spare);
    }
    if (pieceFound)
        pieceFound(number);
    return piece;
}

Bytes File::longValue(BytesView field, LongValueReads& reads)
{
    require(field.size() >= longValueHeaderSize);
    const auto header = read<quint32>(field);
    const size_t length = header & ~(longValueInline | longValueInOneRow);
    require(length <= size());
    if (length > reads.room)
        failAsBeyondRoom();
    auto place = read<RowId>(field, 4);
    Bytes content;
    if (header & longValueInline) {
        charge(reads.room, length);
        content = field.substr(longValueHeaderSize);
    } else if (header & longValueInOneRow) {
        content = longValuePiece(place, reads);
    } else {
        // A chain that comes back to a piece is found without a set of the places seen: the place kept moves
        // on at each doubling of the steps, and so comes to lie on any loop and is met there again.
        RowId kept = place;
        for (size_t step = 0, nextKept = 1; content.size() < length; ++step) {
            if (step > 0) {
                require(place != kept);
                if (step == nextKept) {
                    kept = place;
                    nextKept *= 2;
                }
            }
            const BytesView piece = longValuePiece(place, reads);
            place = read<RowId>(piece);
            content += piece.substr(sizeof(RowId));
        }
    }
    require(content.size() >= length && !mapped_->hasFailed());
    content.resize(length);
    return content;
}

QString File::text(BytesView bytes) const
{
    if (isJet3()) {
        // In the file's code page; a character takes at most three bytes of UTF-8.
        Bytes utf8(3 * bytes.size() + 1, 0);
        const int size = mdb_unicode2ascii(handle(), bytes.data(), bytes.size(), utf8.data(), utf8.size());
        return QString::fromUtf8(utf8.data(), size);
    }
    if (bytes.starts_with(compressionMark))
        return expand(bytes.substr(compressionMark.size()));
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
    return text;
}

void File::failAsDamaged() const
{
    throw FileError(path_, "The Access database is damaged.");
}

void File::failAsBeyondRoom() const
{
    // Whatever else reads such a file reads the pieces again each time, and so may read it whole.
    throw FileError(path_, QString("Its memos name the same pieces again and again: reading them would read "
                                   "the file more than %1 times over.")
                               .arg(roomInFiles));
}

void whenPieceFound(std::function<void(PageNumber)> action)
{
    pieceFound = std::move(action);
}

} // namespace velumo::jet
