#include "tagging/criteria.h"

#include "db/text_search.h"
#include "formats/sql_types.h"

#include <algorithm>

namespace velumo {
namespace {

bool isAllDigits(const QString& text)
{
    return !text.isEmpty() &&
           std::ranges::all_of(text, [](QChar symbol) { return symbol >= u'0' && symbol <= u'9'; });
}

Sql inRange(CodeSetId set, const CodeRange& range)
{
    const QString code = quotedName(codeSet(set).codeColumn);
    if (set == CodeSetId::DRG)
        return {"CAST(" + code + " AS INTEGER) BETWEEN ? AND ?", {range.first.toInt(), range.last.toInt()}};
    return {code + " BETWEEN ? AND ?", {range.first, range.last}};
}

Listing ascCodesOfSession(Listing codes, const QString& sessionTable, const QString& exclusion)
{
    // Within these subqueries "Desc" is the session's.
    const Sql sameCode = R"(CODEMOD = "ASC".CODE)";
    const Sql fromSession = " FROM " + quotedName(sessionTable);
    codes.fields.back().expression = R"((SELECT "Desc")" + fromSession + where(sameCode) + ")";
    return codes.narrowed("EXISTS (SELECT 1" + fromSession +
                          where(allOf({sameCode, lacksText("Desc", exclusion)})) + ")");
}

} // namespace

TagTarget tagTarget(const AppState& state, CodeSetId set)
{
    const CodeSet& described = codeSet(set);
    Listing codes = set == CodeSetId::RBRVS ? state.listing(set) : Listing{.table = described.table};
    codes.order = "rowid";
    QStringList fields{described.codeColumn};
    if (described.keyColumn != described.codeColumn)
        fields += "Mod";
    fields += described.descriptionColumn;
    return {set, codes.only(fields), state.session().strSessionTable};
}

void tagCodes(Database& db, const Listing& codes)
{
    db.update(codes.table, {{"Tag", tagMark}}, codes.filter);
}

void clearAllTags(Database& db, const TagTarget& target)
{
    db.update(target.codes.table, {{"Tag", Value()}}, "Tag IS NOT NULL");
}

Listing codesByDescription(const TagTarget& target, const QString& text, const QString& exclusion)
{
    const QString& description = codeSet(target.set).descriptionColumn;
    return target.codes.narrowed(allOf({holdsText(description, text), lacksText(description, exclusion)}));
}

std::optional<QString> checkRange(CodeSetId set, const CodeRange& range)
{
    const bool numeric = set == CodeSetId::DRG;
    if (numeric && !(isAllDigits(range.first) && isAllDigits(range.last)))
        return "Code fields must be numeric for DRG";
    if (numeric ? range.first.toInt() > range.last.toInt() : range.first > range.last)
        return "First code can not be greater than second code. Please try again.";
    return std::nullopt;
}

Listing codesInRange(const TagTarget& target, const CodeRange& range, const QString& exclusion)
{
    const Listing codes = target.codes.narrowed(inRange(target.set, range));
    if (target.set == CodeSetId::ASC)
        return ascCodesOfSession(codes, target.sessionTable, exclusion);
    return codes.narrowed(lacksText(codeSet(target.set).descriptionColumn, exclusion));
}

} // namespace velumo
