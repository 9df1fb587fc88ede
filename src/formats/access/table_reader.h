// Reads the rows of one table of a Jet file, in their stored order.
#pragma once

#include "formats/access/jet_file.h"
#include "formats/table.h"

namespace velumo::jet {

class TableReader : public RowSource {
public:
    /// Opens the table whose definition begins on the given page.
    TableReader(File& file, PageNumber definition);
    Q_DISABLE_COPY_MOVE(TableReader)

    const Columns& columns() const override { return columns_; }
    bool next(Row& row) override;

    /// Moves to the next row without decoding its values; false at the end.
    bool advance();
    /// Once for each column of a row: what a memo reads counts against what all of them may read.
    Value value(size_t column);
    /// What the memos have read so far, which tests count.
    const File::LongValueReads& longValueReads() const { return longValues_; }

private:
    void checkDefinition(PageNumber first);
    const MdbColumn& mdbColumn(size_t column) const;
    void loadRecord(File::Slot slot);

    File& file_;
    MdbCatalogEntry entry_{};
    std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> table_{nullptr, mdb_free_tabledef};
    Columns columns_;
    std::vector<PageNumber> pages_;
    size_t nextPage_ = 0;
    size_t slotCount_ = 0;
    size_t nextSlot_ = 0;
    size_t rowsRead_ = 0;
    Places movedTo_; ///< The places that moved rows have named.
    Bytes record_;   ///< A copy, since reading another table replaces the page.
    std::vector<MdbField> fields_;
    File::LongValueReads longValues_; ///< What the memos and long binary values have read.
};

} // namespace velumo::jet
