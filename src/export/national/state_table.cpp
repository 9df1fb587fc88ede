#include "export/national/state_table.h"

#include "formats/sql_types.h"

#include <QMap>

namespace velumo {
namespace {

/// Source columns are spelled in capitals. One that is neither named here nor a state's stays, but empty.
struct StateTableRules {
    QMap<QString, QString> amounts; ///< The national amounts, with their names in the export.
    QStringList modifiers;
    QStringList leftOut;
};

StateTableRules rulesFor(CodeSetId id)
{
    const QStringList always{"TAG", "DESCRIPTION", "CODEMOD"};
    if (id == CodeSetId::LAB)
        return {{{"NATIONALLIMIT", "NAT"}, {"MIDPOINT", "MID"}, {"LABFLOOR", "FLR"}}, {"MOD"}, always};
    if (id == CodeSetId::DME)
        return {
            {{"CEILING", "CEIL"}, {"FLOOR", "FLR"}}, {"MOD", "MOD2"}, always + QStringList{"JURIS", "CATG"}};
    return {{}, {"MOD"}, always + QStringList{"FIELD64", "CMS"}};
}

struct StateColumn {
    Column column;
    QString expression;
};

StateColumn exported(const Column& source, const CodeSet& set, const StateTableRules& rules)
{
    const QString key = source.name.toUpper();
    const QString field = quotedName(source.name);
    const auto named = [&](const QString& name, bool allowZeroLength = false) {
        return Column{name, source.type, source.size, allowZeroLength};
    };
    if (key == set.codeColumn)
        return {named("CODE"), "NULLIF(" + field + ", '')"};
    if (rules.modifiers.contains(key))
        return {named(key, true), "IFNULL(" + field + ", '')"};
    if (rules.amounts.contains(key))
        return {named(rules.amounts[key]), field};
    return {named(source.name), set.states.contains(key) ? field : "NULL"};
}

} // namespace

void writeStateTable(Database& db, const CodeSet& set, AccessWriter& file, Progress& progress)
{
    const StateTableRules rules = rulesFor(set.id);
    AccessTable table{.name = set.table + "_States", .indexes = {{"CODEIndexx", "CODE"}}};
    QStringList expressions;
    for (const Column& source : db.columns(set.table)) {
        if (rules.leftOut.contains(source.name, Qt::CaseInsensitive))
            continue;
        const auto [column, expression] = exported(source, set, rules);
        table.columns.push_back(column);
        expressions += expression;
    }

    Statement rows =
        db.query("SELECT " + expressions.join(", ") + " FROM " + db.table(set.table) + " ORDER BY rowid");
    RowSink& sink = file.addTable(std::move(table));
    for (Row row; rows.next(row); progress.step())
        sink.write(row);
}

} // namespace velumo
