#include "support/access_judge.h"

#include "support/testing.h"

#include <QRegularExpression>

#include <mdbtools.h>

namespace velumo::mdbtools {
namespace {

/// Replaces each match of a pattern in a text, line by line, and gives only the replacements.
QStringList extract(const QString& text, const QString& pattern, const QString& replacement)
{
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    QStringList found;
    for (const auto& match : expression.globalMatch(text))
        found.push_back(match.captured().replace(expression, replacement));
    return found;
}

QString schemaOf(const QString& path, const QString& table, const QString& dialect)
{
    if (!tables(path).contains(table, Qt::CaseInsensitive))
        throw FileError(path, "mdbtools finds no table " + table);
    return outputOf("mdb-schema", {"--no-relations", "--table", table, path, dialect});
}

Row fetchedRow(MdbTableDef& table, const std::vector<QByteArray>& texts)
{
    int start = 0;
    size_t size = 0;
    std::vector<MdbField> fields(texts.size());
    mdb_find_row(table.entry->mdb, table.cur_row - 1, &start, &size);
    mdb_crack_row(&table, start & 0x1FFF, size, fields.data());
    Row row;
    for (size_t i = 0; i < texts.size(); ++i) {
        const bool isYesNo =
            static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i))->col_type == MDB_BOOL;
        row.push_back(fields[i].is_null && !isYesNo ? Value() : Value(texts[i].constData()));
    }
    return row;
}

constexpr int longestValue = 1 << 20;
constexpr auto columnLine = R"(^\t\[(.*)\]\t+(.*?)(?: NOT NULL)?,? ?$)";

} // namespace

QStringList tables(const QString& path)
{
    return outputOf("mdb-tables", {"-1", path}).split('\n', Qt::SkipEmptyParts);
}

// The programs of mdbtools print Null and an empty text alike, so this asks their library as mdb-export does.
Rows rows(const QString& path, const QString& table)
{
    const std::unique_ptr<MdbHandle, decltype(&mdb_close)> file(
        mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS), mdb_close);
    const std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> definition(
        file ? mdb_read_table_by_name(file.get(), table.toUtf8().data(), MDB_TABLE) : nullptr,
        mdb_free_tabledef);
    if (!definition || !mdb_read_columns(definition.get()))
        throw FileError(path, "mdbtools finds no table " + table);
    mdb_set_date_fmt(file.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(file.get(), longestValue);
    std::vector<QByteArray> texts;
    for (unsigned i = 1; i <= definition->num_cols; ++i)
        mdb_bind_column(definition.get(), i, texts.emplace_back(longestValue, Qt::Uninitialized).data(),
                        nullptr);

    Rows result;
    for (mdb_rewind_table(definition.get()); mdb_fetch_row(definition.get());)
        result.push_back(fetchedRow(*definition, texts));
    if (result.size() != definition->num_rows)
        throw FileError(path, "mdbtools cannot read every row of " + table);
    return result;
}

QStringList columnNames(const QString& path, const QString& table)
{
    return extract(schemaOf(path, table, "access"), columnLine, "\\1");
}

QStringList columns(const QString& path, const QString& table)
{
    QStringList found = extract(schemaOf(path, table, "access"), columnLine, "\\1 \\2");
    for (const auto& [theirs, ours] : {std::pair{R"(Text \((\d+)\)$)", R"(Text(\1))"},
                                       {R"(Memo/Hyperlink.*$)", "Memo"},
                                       {"Boolean$", "YesNo"},
                                       {"Long Integer$", "Long"},
                                       {"DateTime$", "Date"}})
        found.replaceInStrings(QRegularExpression(theirs), ours);
    return found;
}

QStringList columnsAllowingZeroLength(const QString& path, const QString& table)
{
    return extract(outputOf("mdb-prop", {path, table}), R"(^name: (.*)\n(?:\t.*\n)*?\tAllowZeroLength: yes$)",
                   "\\1");
}

QStringList indexes(const QString& path, const QString& table)
{
    return extract(schemaOf(path, table, "mysql").remove('`'), "^ALTER TABLE .* ADD (.*);$", "\\1");
}

} // namespace velumo::mdbtools
