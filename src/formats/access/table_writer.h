// Writes one table: its rows as they come, then its indexes, usage maps and definition.
#pragma once

#include "formats/access/index_tree.h"
#include "formats/access/row_encoder.h"
#include "formats/table.h"

#include <unordered_set>

namespace velumo::jet {

class TableWriter : public RowSink {
public:
    /// The definition goes on the given page, whose number also identifies the table.
    TableWriter(PageFile& file, PageNumber page, Table table);
    Q_DISABLE_COPY_MOVE(TableWriter)

    /// A row that is refused leaves the table as it was.
    void write(const Row& row) override;
    void finish() override;

private:
    struct IndexKeys {
        IndexTree tree;
        std::unordered_set<Bytes> taken; ///< Kept for a unique index only.
        Bytes current;
    };

    void makeKeys(const Row& row);

    PageFile& file_;
    PageNumber page_;
    Table table_;
    RowEncoder encoder_;
    RowPages rows_;
    std::vector<IndexKeys> keys_;
    quint32 rowCount_ = 0;
    bool finished_ = false;
};

} // namespace velumo::jet
