#include "formats/access/table_reader.h"

#include "formats/access/stored_value.h"

namespace velumo::jet {
namespace {

/// More than the longest possible definition takes.
constexpr int maxDefinitionPages = 64;

} // namespace

TableReader::TableReader(File& file, PageNumber definition)
    : file_(file), movedTo_(file.pageCount()), longValues_(file)
{
    checkDefinition(definition);
    entry_.mdb = file.handle();
    entry_.object_type = MDB_TABLE;
    entry_.table_pg = definition;
    table_.reset(mdb_read_table(&entry_));
    file.require(table_ && table_->num_cols > 0 && table_->num_cols <= maxColumns &&
                 table_->num_real_idxs <= maxIndexes);
    file.require(mdb_read_columns(table_.get()) != nullptr);
    for (size_t i = 0; i < table_->num_cols; ++i)
        columns_.push_back(columnOf(file, mdbColumn(i)));
    fields_.resize(columns_.size());
    pages_ = file.pagesOf({reinterpret_cast<const char*>(table_->usage_map), table_->map_sz});
}

/// Checks the chain of pages and the two usage maps, which libmdb follows blindly.
void TableReader::checkDefinition(PageNumber first)
{
    int count = 0;
    PageNumber number = first;
    do {
        const BytesView page = file_.page(number);
        file_.require(page[0] == static_cast<char>(PageType::Definition) && ++count <= maxDefinitionPages);
        number = file_.read<quint32>(page, 4);
    } while (number != 0);

    const MdbFormatConstants& format = *file_.handle()->fmt;
    file_.require(file_.read<quint32>(file_.page(first), 8) <= count * format.pg_size);
    for (const size_t offset : {format.tab_usage_map_offset, format.tab_free_map_offset}) {
        const File::Slot map = file_.slot(file_.read<RowId>(file_.page(first), offset));
        file_.require(!map.deleted && !map.moved);
    }
}

const MdbColumn& TableReader::mdbColumn(size_t column) const
{
    return *static_cast<const MdbColumn*>(g_ptr_array_index(table_->columns, column));
}

bool TableReader::next(Row& row)
{
    if (!advance())
        return false;
    row.resize(columns_.size());
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = value(i);
    return true;
}

bool TableReader::advance()
{
    while (nextSlot_ < slotCount_ || nextPage_ < pages_.size()) {
        if (nextSlot_ == slotCount_) {
            slotCount_ = file_.slotCount(pages_[nextPage_++], entry_.table_pg);
            nextSlot_ = 0;
        } else if (const auto slot = file_.slot(rowId(pages_[nextPage_ - 1], nextSlot_++)); !slot.deleted) {
            loadRecord(slot);
            ++rowsRead_;
            return true;
        }
    }
    // Rows may be lost, but Access leaves tables that hold a row more than their definition counts, which
    // other readers read whole.
    file_.require(rowsRead_ >= table_->num_rows);
    return false;
}

void TableReader::loadRecord(File::Slot slot)
{
    if (slot.moved) {
        // Access moves a row that has grown to a place that the scan passes over as deleted, and when it
        // moves the row again, it points the first place straight at the newest. Two rows that name one place
        // would give its row twice.
        const auto place = file_.read<RowId>(slot.bytes);
        file_.require(file_.slotCount(place >> 8, entry_.table_pg) > 0 && !movedTo_.add(place));
        slot = file_.slot(place);
        file_.require(slot.deleted && !slot.moved);
    }
    const int stored = file_.isJet3() ? file_.read<quint8>(slot.bytes) : file_.read<quint16>(slot.bytes);
    file_.require(stored > 0 && stored <= 256 && slot.bytes.size() > (stored + 7U) / 8);

    const auto start = static_cast<int>(slot.bytes.data() - reinterpret_cast<char*>(file_.handle()->pg_buf));
    file_.require(mdb_crack_row(table_.get(), start, slot.bytes.size(), fields_.data()) >= 0);
    for (size_t i = 0; i < fields_.size(); ++i) {
        // A column that was added after the row was stored has no bit in the row's Null mask.
        fields_[i].is_null |= mdbColumn(i).col_num >= stored;
        fields_[i].start -= start;
    }
    record_ = slot.bytes;
}

Value TableReader::value(size_t column)
{
    const MdbField& field = fields_[column];
    if (columns_[column].type == ColumnType::YesNo)
        return field.is_null ? 0 : 1;
    if (field.is_null)
        return {};
    file_.require(field.start >= 0 && field.siz >= 0 && field.start + field.siz <= std::ssize(record_));
    return storedValue(file_, mdbColumn(column), BytesView(record_).substr(field.start, field.siz),
                       longValues_);
}

} // namespace velumo::jet
