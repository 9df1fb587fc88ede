#include "formats/access/access_writer.h"

#include "formats/access/catalogue.h"
#include "formats/access/sort_key.h"
#include "formats/access/table_writer.h"
#include "platform/error.h"

#include <QSet>

#include <algorithm>
#include <list>

namespace velumo {
namespace {

constexpr int maxNameLength = 64;

jet::Type jetType(ColumnType type)
{
    switch (type) {
    case ColumnType::YesNo:
        return jet::Type::YesNo;
    case ColumnType::Integer:
        return jet::Type::Integer;
    case ColumnType::Long:
        return jet::Type::Long;
    case ColumnType::Double:
        return jet::Type::Double;
    case ColumnType::Date:
        return jet::Type::Date;
    case ColumnType::Text:
        return jet::Type::Text;
    case ColumnType::Memo:
        break;
    }
    return jet::Type::Memo;
}

template <typename Named>
std::optional<QString> namesProblem(const std::vector<Named>& items)
{
    QSet<QString> seen;
    for (const Named& item : items) {
        if (auto problem = accessNameProblem(item.name))
            return problem;
        const QString folded = item.name.trimmed().toCaseFolded();
        if (seen.contains(folded))
            return QString("The name \"%1\" is used twice.").arg(item.name);
        seen.insert(folded);
    }
    return std::nullopt;
}

std::optional<QString> columnsProblem(const Columns& columns)
{
    if (columns.empty() || columns.size() > jet::maxColumns)
        return "An Access table has from 1 to 255 columns.";
    for (const Column& column : columns) {
        if (column.type == ColumnType::Text && (column.size < 1 || column.size > jet::maxTextLength))
            return QString("The size of column %1 is not from 1 to 255.").arg(column.name);
    }
    return namesProblem(columns);
}

std::optional<QString> indexesProblem(const AccessTable& table)
{
    if (table.indexes.size() > jet::maxIndexes ||
        std::ranges::count(table.indexes, true, &AccessIndex::primary) > 1)
        return "An Access table has at most 32 indexes and one primary key.";
    for (const AccessIndex& index : table.indexes) {
        if (indexOf(table.columns, index.column) < 0)
            return QString("There is no column %1 for index %2.").arg(index.column, index.name);
    }
    return namesProblem(table.indexes);
}

std::optional<QString> tableProblem(const AccessTable& table, const jet::Catalogue& catalogue)
{
    if (auto problem = accessNameProblem(table.name))
        return problem;
    if (jet::Bytes key; !jet::appendTextKey(key, table.name))
        return "A table's name must keep to Western European characters.";
    if (catalogue.contains(table.name))
        return "There is already a table of this name.";
    if (auto problem = columnsProblem(table.columns))
        return problem;
    return indexesProblem(table);
}

jet::Table jetTable(AccessTable table)
{
    jet::Table result{std::move(table.name)};
    for (const Column& column : table.columns)
        result.fields.push_back({column.name, jetType(column.type), column.size, column.allowZeroLength});
    for (const AccessIndex& index : table.indexes) {
        result.indexes.push_back({.name = index.name,
                                  .fields = {static_cast<size_t>(indexOf(table.columns, index.column))},
                                  .unique = index.unique || index.primary,
                                  .primary = index.primary,
                                  .required = index.primary});
    }
    return result;
}

} // namespace

struct AccessWriter::State {
    explicit State(const QString& path) : file(path) {}

    void finishTable()
    {
        if (!tables.empty())
            tables.back().finish();
    }

    jet::PageFile file;
    jet::Catalogue catalogue{file};
    std::list<jet::TableWriter> tables;
};

AccessWriter::AccessWriter(const QString& path) : state_(std::make_unique<State>(path)) {}

AccessWriter::~AccessWriter() = default;

RowSink& AccessWriter::addTable(AccessTable table)
{
    if (const auto problem = tableProblem(table, state_->catalogue))
        throw FileError(state_->file.path(), QString("Table %1: %2").arg(table.name, *problem));
    state_->finishTable();
    jet::Table definition = jetTable(std::move(table));
    const jet::PageNumber page = state_->file.allocate();
    state_->catalogue.add(definition, page);
    return state_->tables.emplace_back(state_->file, page, std::move(definition));
}

void AccessWriter::commit()
{
    state_->finishTable();
    state_->catalogue.write();
    state_->file.commit();
}

std::optional<QString> accessNameProblem(const QString& name)
{
    const auto isForbidden = [](QChar character) {
        return character < u' ' || character == QChar::ByteOrderMark ||
               QStringView(u".!`[]").contains(character);
    };
    if (name.isEmpty())
        return "A name cannot be empty.";
    if (name.size() > maxNameLength)
        return QString("The name \"%1\" is longer than 64 characters.").arg(name);
    if (name.startsWith(u' '))
        return QString("The name \"%1\" begins with a blank.").arg(name);
    if (std::ranges::any_of(name, isForbidden))
        return QString("The name \"%1\" contains a control character or one of . ! ` [ ]").arg(name);
    return std::nullopt;
}

} // namespace velumo
