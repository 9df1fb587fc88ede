/*
 * Turns a listing into SQL text with its parameters. The select and the count share one FROM and
 * WHERE part, so they cover the same rows. Restricting the fields or the rows gives a new listing
 * and leaves the old one as it was.
 */
#include "db/listing.h"

#include "formats/sql_types.h"
#include "platform/error.h"

#include <algorithm>

namespace velumo {

int Listing::indexOf(const QString& name) const
{
    const auto found = std::ranges::find_if(
        fields, [&](const Field& field) { return field.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == fields.end() ? -1 : static_cast<int>(found - fields.begin());
}

int Listing::fieldNumber(const QString& name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw Error(QString("There is no field \"%1\".").arg(name));
    return index;
}

Listing Listing::only(const QStringList& names) const
{
    Listing result{table, {}, filter, order};
    for (const QString& name : names) {
        const int index = indexOf(name);
        // A field that is found is copied whole, so a computed one keeps its expression.
        result.fields.push_back(index < 0 ? Field(name) : fields[index]);
    }
    return result;
}

Listing Listing::narrowed(const Sql& condition) const
{
    // The old filter stays in the combination, so repeated narrowing adds up.
    return {table, fields, allOf({filter, condition}), order};
}

Sql Listing::fieldList() const
{
    std::vector<Sql> list;
    list.reserve(fields.size());
    for (const Field& field : fields)
        list.push_back(field.isStored() ? Sql(quotedName(field.name))
                                        : field.expression + " AS " + quotedName(field.name));
    return join(list, ", ");
}

Sql Listing::from() const
{
    return " FROM " + quotedName(table) + where(filter);
}

Sql Listing::select() const
{
    // The order goes in as raw SQL, neither quoted nor bound, so it can name several columns or a
    // direction.
    return "SELECT " + fieldList() + from() + " ORDER BY " + order;
}

Sql Listing::count() const
{
    return "SELECT count(*)" + from();
}

} // namespace velumo
