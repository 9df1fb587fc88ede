/*
 * Builds a table's definition as one run of bytes, then cuts it into a chain of pages. The parts
 * follow one another with no directory, so the order of the calls in writeDefinition is the format
 * itself. Fields and indexes are known by their position in Table, even where their entries are
 * written in order of name. The content's row ids and tree roots are copied as they are, so rows,
 * trees and usage maps have to be placed first.
 */
#include "formats/access/table_definition.h"

#include <algorithm>
#include <numeric>

namespace velumo::jet {
namespace {

constexpr size_t pageHeaderSize = 8;
constexpr size_t maxIndexFields = 10;
/// Fixed values with which Jet opens the parts of a definition.
constexpr quint32 definitionMark = 0x659;
constexpr quint32 treeMark = 0x783;

void appendSummary(Bytes& out, const Table& table, const TableContent& content)
{
    append<quint32>(out, 0); // The length, known at the end.
    append<quint32>(out, definitionMark);
    append<quint32>(out, content.rowCount);
    append<quint32>(out, 0); // The last AutoNumber and its step.
    append<quint32>(out, 1);
    out.append(12, 0);
    out += table.system ? 'S' : 'N';
    append<quint16>(out, table.fields.size()); // Deleted columns included.
    append<quint16>(out, std::ranges::count_if(table.fields, &Field::isVariable));
    append<quint16>(out, table.fields.size());
    append<quint32>(out, table.indexes.size());
    // Has to equal the number of indexes: appendIndexes takes content.trees[i] for each index
    // without a check.
    append<quint32>(out, content.trees.size());
    append<quint32>(out, content.rows.pages);
    append<quint32>(out, content.rows.pagesWithRoom);
    for (const auto& tree : content.trees) {
        append<quint32>(out, 0);
        append<quint32>(out, tree.distinctKeys);
        append<quint32>(out, 0);
    }
}

// The size stated for the column, not the space in a row: a yes/no value states 1 though
// fixedSize() gives 0. A Text field of 50 characters states 100 bytes, a memo 0.
size_t declaredSize(const Field& field)
{
    if (field.type == Type::YesNo)
        return 1;
    return field.type == Type::Text || field.type == Type::Binary ? 2 * field.maxLength : field.fixedSize();
}

void appendField(Bytes& out, const Table& table, size_t number)
{
    const Field& field = table.fields[number];
    // Both sums run over the fields in table order, whatever order the entries are written in. For
    // the Double in Long, Text, Double they come to one variable field before it and a fixed
    // offset of 4.
    size_t variablesBefore = 0;
    size_t fixedOffset = 0;
    for (size_t i = 0; i < number; ++i) {
        variablesBefore += table.fields[i].isVariable();
        fixedOffset += table.fields[i].fixedSize();
    }
    const bool isText = field.type == Type::Text || field.type == Type::Memo;
    enum { Fixed = 0x01, Nullable = 0x02, System = 0x10, Account = 0x20 };

    out += static_cast<char>(field.type);
    append<quint32>(out, definitionMark);
    append<quint16>(out, number);
    append<quint16>(out, variablesBefore);
    append<quint16>(out, table.system ? 0 : number);
    append<quint32>(out, generalSortOrder);
    // A yes/no field counts as Fixed here, although its offset below is 0 because it has no bytes
    // in the fixed part.
    append<quint8>(out, Nullable | (field.isVariable() ? 0 : Fixed) | (table.system ? System : 0) |
                            (field.holdsAccount ? Account : 0));
    append<quint8>(out, isText && !table.system); // Unicode compression.
    append<quint32>(out, 0);
    append<quint16>(out, field.isVariable() || field.type == Type::YesNo ? 0 : fixedOffset);
    append<quint16>(out, declaredSize(field));
}

// Returns positions and not sorted items, so that each entry can still state its original number:
// the names "b" and "A" give 1, 0. Names that differ only in case compare equal and come in no set
// order.
template <typename Named>
std::vector<size_t> positionsOf(const std::vector<Named>& items, bool sortedByName)
{
    std::vector<size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (sortedByName) {
        std::ranges::sort(positions, [&](size_t a, size_t b) {
            return items[a].name.compare(items[b].name, Qt::CaseInsensitive) < 0;
        });
    }
    return positions;
}

void appendFields(Bytes& out, const Table& table)
{
    // Entries and names are separate runs matched by place alone, so both loops have to use this
    // same order.
    const auto order = positionsOf(table.fields, table.system);
    for (const size_t number : order)
        appendField(out, table, number);
    for (const size_t number : order)
        appendName(out, table.fields[number].name);
}

void appendTree(Bytes& out, const Index& index, const TableContent::Tree& tree)
{
    enum { Unique = 0x01, IgnoresNulls = 0x02, Required = 0x08, Always = 0x80 };
    append<quint32>(out, treeMark);
    // Each tree takes all ten slots: an index on two fields is followed by eight slots of 0xFFFF
    // and 0.
    for (size_t i = 0; i < maxIndexFields; ++i) {
        const bool used = i < index.fields.size();
        append<quint16>(out, used ? index.fields[i] : 0xFFFF);
        append<quint8>(out, used); // Ascending.
    }
    append<quint32>(out, tree.pages);
    append<quint32>(out, tree.root);
    append<quint32>(out, 0);
    append<quint16>(out, Always | (index.unique ? Unique : 0) | (index.ignoresNulls ? IgnoresNulls : 0) |
                             (index.required ? Required : 0));
    append<quint32>(out, 0);
}

void appendIndexes(Bytes& out, const Table& table, const TableContent& content)
{
    // The length is given because the text begins with a zero byte, at which a view made without
    // it would end.
    constexpr BytesView noRelationship{"\0\xFF\xFF\xFF\xFF\0\0\0\0\4\4", 11};
    for (size_t i = 0; i < table.indexes.size(); ++i)
        appendTree(out, table.indexes[i], content.trees[i]);
    // Trees stand in table order but these entries in order of name, so each carries its number.
    // With indexes Zip and Code, the entry for Code comes first and names tree 1.
    const auto order = positionsOf(table.indexes, true);
    for (const size_t number : order) {
        append<quint32>(out, definitionMark);
        append<quint32>(out, number);
        append<quint32>(out, number); // Its tree.
        out += noRelationship;
        append<quint8>(out, table.indexes[number].primary);
        append<quint32>(out, 0);
    }
    for (const size_t number : order)
        appendName(out, table.indexes[number].name);
}

void appendLongValueMaps(Bytes& out, const TableContent& content)
{
    for (const auto& [field, maps] : content.longValues) {
        append<quint16>(out, field);
        append<quint32>(out, maps.pages);
        append<quint32>(out, maps.pagesWithRoom);
    }
    // Ends the list, and is written even when there are no long fields.
    append<quint16>(out, 0xFFFF);
}

} // namespace

// appendField adds these up into offsets, so a new fixed type needs its case here, or the fields
// after it would be placed too early.
size_t Field::fixedSize() const
{
    switch (type) {
    case Type::Byte:
        return 1;
    case Type::Integer:
        return 2;
    case Type::Long:
        return 4;
    case Type::Double:
    case Type::Date:
        return 8;
    default:
        return 0;
    }
}

void writeDefinition(PageFile& file, PageNumber page, const Table& table, const TableContent& content)
{
    Bytes definition;
    appendSummary(definition, table, content);
    appendFields(definition, table);
    appendIndexes(definition, table, content);
    appendLongValueMaps(definition, content);
    // Set before the padding, so it counts one page header but not the filler: 492 bytes of
    // definition state a length of 500.
    store<quint32>(definition, 0, pageHeaderSize + definition.size());
    definition.append(pageHeaderSize, 0); // Jet counts this much as used beyond the stated length.

    for (BytesView rest = definition; !rest.empty();) {
        Bytes bytes = blankPage(PageType::Definition);
        const size_t taken = rest.copy(bytes.data() + pageHeaderSize, pageSize - pageHeaderSize);
        rest.remove_prefix(taken);
        // Allocated before this page is put, since the page has to hold the number of its
        // successor. Zero ends the chain, which TableReader::checkDefinition follows in the same
        // way.
        const PageNumber next = rest.empty() ? 0 : file.allocate();
        // The bytes left free, which is zero on each page that has a successor.
        store<quint16>(bytes, 2, pageSize - pageHeaderSize - taken);
        store<quint32>(bytes, 4, next);
        file.put(page, bytes);
        page = next;
    }
}

} // namespace velumo::jet
