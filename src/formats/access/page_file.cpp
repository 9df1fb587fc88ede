#include "formats/access/page_file.h"

#include "platform/error.h"

namespace velumo::jet {
namespace {

constexpr PageNumber maxPages = (size_t{2} << 30) / pageSize;
constexpr size_t bufferSize = 256 * pageSize;
constexpr size_t dataHeaderSize = 14;
constexpr size_t maxRowsInPage = 255;

} // namespace

PageNumber PageFile::allocate()
{
    const PageNumber number = pageCount();
    if (number >= maxPages) {
        failure_ = std::make_exception_ptr(FileError(path(), "An Access database cannot exceed 2 GB."));
        std::rethrow_exception(failure_);
    }
    if (buffer_.size() >= bufferSize)
        flush();
    buffer_.append(pageSize, 0);
    return number;
}

void PageFile::put(PageNumber number, BytesView page)
{
    if (number >= firstBuffered_)
        page.copy(buffer_.data() + (number - firstBuffered_) * pageSize, pageSize);
    else
        write(number, page);
}

PageNumber PageFile::add(BytesView page)
{
    const PageNumber number = allocate();
    put(number, page);
    return number;
}

void PageFile::commit()
{
    if (failure_)
        std::rethrow_exception(failure_);
    flush();
    file_.commit();
}

void PageFile::flush()
{
    write(firstBuffered_, buffer_);
    firstBuffered_ = pageCount();
    buffer_.clear();
}

void PageFile::write(PageNumber first, BytesView pages)
{
    try {
        file_.writeAt(first * pageSize, QByteArrayView(pages.data(), pages.size()));
    } catch (const Error&) {
        failure_ = std::current_exception();
        throw;
    }
}

DataPage::DataPage(quint32 owner) : bytes_(blankPage(PageType::Data))
{
    store<quint32>(bytes_, 4, owner);
}

size_t DataPage::freeSpace() const
{
    return rowsStart_ - dataHeaderSize - 2 * rowCount_;
}

bool DataPage::hasRoomFor(size_t rowSize) const
{
    return rowCount_ < maxRowsInPage && rowSize + 2 <= freeSpace();
}

void DataPage::add(BytesView row)
{
    rowsStart_ -= row.size();
    row.copy(bytes_.data() + rowsStart_, row.size());
    store<quint16>(bytes_, dataHeaderSize + 2 * rowCount_, rowsStart_);
    store<quint16>(bytes_, dataHeaderSize - 2, ++rowCount_);
    store<quint16>(bytes_, 2, freeSpace());
}

RowId RowPages::add(BytesView row)
{
    if (current_ == 0 || !page_.hasRoomFor(row.size())) {
        finish();
        current_ = file_.allocate();
        pages_.push_back(current_);
        page_ = DataPage(owner_);
    }
    page_.add(row);
    return rowId(current_, page_.rowCount() - 1);
}

void RowPages::addAlone(PageNumber number, BytesView row)
{
    DataPage page(owner_);
    page.add(row);
    file_.put(number, page.bytes());
    pages_.push_back(number);
}

void RowPages::finish()
{
    if (current_ != 0)
        file_.put(current_, page_.bytes());
}

std::vector<PageNumber> RowPages::pagesWithRoom() const
{
    if (current_ != 0 && page_.hasRoomFor(1))
        return {current_};
    return {};
}

} // namespace velumo::jet
