/*
 * Stores each row as it comes and gathers its index keys; finish() then writes the trees, the
 * usage maps and at last the definition that points to them all. Whatever may refuse a row runs
 * before anything is added for it.
 */
#include "formats/access/table_writer.h"

#include "formats/access/usage_map.h"
#include "formats/text/encoding.h"
#include "platform/error.h"

namespace velumo::jet {

TableWriter::TableWriter(PageFile& file, PageNumber page, Table table)
    : file_(file),
      page_(page),
      table_(std::move(table)),
      encoder_(file, table_),
      rows_(file, page),
      keys_(table_.indexes.size())
{}

void TableWriter::write(const Row& row)
{
    if (finished_)
        throw FileError(file_.path(),
                        QString("Table %1 is finished and takes no more rows.").arg(table_.name));
    if (row.size() != table_.fields.size())
        throw FileError(file_.path(),
                        QString("A row does not match the columns of table %1.").arg(table_.name));
    makeKeys(row);
    // The record is encoded before rows_.add runs, so a refusal by makeKeys or the encoder leaves
    // neither a row nor a key behind.
    const RowId id = rows_.add(encoder_.record(row));
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Index& index = table_.indexes[i];
        // The key is the one that makeKeys left in `current` for this same row.
        keys_[i].tree.add(keys_[i].current, id);
        // Nulls may repeat even in a unique index.
        if (index.unique && keys_[i].current.size() > 1)
            keys_[i].taken.insert(keys_[i].current);
    }
    ++rowCount_;
}

void TableWriter::makeKeys(const Row& row)
{
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Index& index = table_.indexes[i];
        encoder_.makeKey(keys_[i].current, index, row);
        if (index.unique && keys_[i].taken.contains(keys_[i].current)) {
            // For an index on several fields, the message names and quotes the last one only.
            const size_t field = index.fields.back();
            encoder_.refuse(table_.fields[field], QString("\"%1\" is repeated in the unique index %2")
                                                      .arg(cutText(row[field].text(), 40), index.name));
        }
    }
}

void TableWriter::finish()
{
    // Marked before the work starts, so a second call does nothing even if the first one threw.
    if (std::exchange(finished_, true))
        return;
    // Takes the maps of the rows, the trees and the long fields, so it is finished only after all
    // of these.
    RowPages maps(file_, 0);
    const auto finishPages = [&](RowPages& pages) {
        pages.finish();
        return TableContent::Maps{maps.add(usageMap(file_, pages.pages())),
                                  maps.add(usageMap(file_, pages.pagesWithRoom()))};
    };
    TableContent content{.rowCount = rowCount_, .rows = finishPages(rows_)};
    // The trees are written in the order of table_.indexes, by which writeDefinition pairs them.
    for (IndexKeys& keys : std::exchange(keys_, {})) {
        const auto tree = keys.tree.write(file_, page_);
        content.trees.push_back({tree.root, maps.add(usageMap(file_, tree.pages)), tree.distinctKeys});
    }
    for (auto& [field, pages] : encoder_.longValues())
        content.longValues.emplace_back(field, finishPages(pages));
    maps.finish();
    writeDefinition(file_, page_, table_, content);
}

} // namespace velumo::jet
