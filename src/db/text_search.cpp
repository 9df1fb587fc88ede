#include "db/text_search.h"

#include "formats/sql_types.h"

namespace velumo {

Sql holdsText(const QString& column, QString text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return isLike(quotedName(column), '*' + text + '*');
}

Sql lacksText(const QString& column, const QString& text)
{
    return text.isEmpty() ? Sql() : "NOT " + holdsText(column, text);
}

} // namespace velumo
