/*
 * Separates the rows of a published file from the titles, heading and footnotes around them, and
 * checks single fields for the loaders. The first line that starts with the heading text divides
 * the file: lines above it go to the title handler, if there is one, and those below to the row
 * handler. Errors thrown in either handler get their file and line from forEachRecord().
 */
#include "data_builder/medicare_fields.h"

#include "data_builder/source_file.h"
#include "formats/numbers.h"

#include <algorithm>

namespace velumo {
namespace {

// Takes a line for a footnote when its first field contains a space and all others are empty. A
// row with a missing value is therefore not dropped as long as another field is filled.
bool isFootnote(const QStringList& fields)
{
    return fields.first().contains(' ') && fields.count(QString()) == fields.size() - 1;
}

} // namespace

void forEachPublishedRow(const QString& path, const PublishedLayout& layout, const RecordHandler& row,
                         const RecordHandler& title)
{
    bool belowHeading = false;
    bool anyRow = false;
    forEachRecord(path, [&](const QStringList& fields) {
        if (belowHeading) {
            // Footnotes are dropped before the count is checked, because they need not have as
            // many fields as a row.
            if (layout.hasFootnotes && isFootnote(fields))
                return;
            requireFields(fields, layout.fieldCount);
            row(fields);
            anyRow = true;
        } else if (fields.first().startsWith(layout.heading, Qt::CaseInsensitive)) {
            // Checking the heading as well reports a changed layout before any row is handed over.
            requireFields(fields, layout.fieldCount);
            belowHeading = true;
        } else if (title) {
            title(fields);
        }
    });
    // This covers both a heading that was never found and one with nothing but footnotes below it.
    if (!anyRow)
        throw FileError(path,
                        "There are no rows below a heading that starts with \"" + layout.heading + "\".");
}

QString paddedDigits(const QString& field, int digits, const QString& meaning)
{
    const auto isDigit = [](QChar symbol) { return symbol >= '0' && symbol <= '9'; };
    // The empty field needs its own test, since all_of() is true for an empty range. With two
    // digits allowed, "5" becomes "05", while "123" and "5A" are refused.
    if (field.isEmpty() || field.size() > digits || !std::ranges::all_of(field, isDigit))
        throw Error(QString("\"%1\" is not a %2.").arg(field, meaning));
    return field.rightJustified(digits, '0');
}

QString carrierNumber(const QString& field)
{
    return paddedDigits(field, 5, "carrier number");
}

QString localityNumber(const QString& field)
{
    return paddedDigits(field, 2, "locality number");
}

double requiredNumber(const QString& field, const QString& meaning)
{
    if (const auto number = parseNumber(field))
        return *number;
    throw Error(QString("The %1 \"%2\" is not a number.").arg(meaning, field));
}

} // namespace velumo
