/*
 * Reads delimited records and gives each error its place in the file. forEachRecord() trims the
 * fields and runs the handler inside atLine(), so code that handles a record can throw a plain
 * Error and leave path and line to this layer.
 */
#include "data_builder/source_file.h"

#include "formats/text/delimited_reader.h"

#include <algorithm>

namespace velumo {
namespace {

// `first` must not be greater than the number of fields. When it is equal, nothing is left to
// check and the result is true.
bool blankFrom(const QStringList& fields, qsizetype first)
{
    return std::all_of(fields.begin() + first, fields.end(), std::mem_fn(&QString::isEmpty));
}

} // namespace

void atLine(const QString& path, int line, const std::function<void()>& work)
{
    // FileError is caught ahead of Error so that it passes unchanged and does not get a second
    // path and line.
    try {
        work();
    } catch (const FileError&) {
        throw; // It concerns the output, not this line.
    } catch (const Error& error) {
        throw FileError(path, QString("line %1: %2").arg(line).arg(error.message()));
    }
}

void forEachRecord(const QString& path, const std::function<void(const QStringList&)>& handle)
{
    DelimitedReader reader(path);
    for (std::vector<DelimitedReader::Field> record; reader.next(record);) {
        QStringList fields;
        for (const DelimitedReader::Field& field : record)
            fields += field.text.trimmed();
        atLine(path, reader.line(), [&] {
            // This is checked before blank records are dropped, so an open quotation mark is
            // reported even if the record has no text.
            if (reader.hasUnclosedQuote())
                throw Error("A quotation mark is not closed.");
            if (!blankFrom(fields, 0))
                handle(fields);
        });
    }
}

void requireFields(const QStringList& fields, qsizetype count)
{
    // With a count of 5, four fields fail, five pass, and seven pass only if the last two are
    // blank. The size is tested first because blankFrom() relies on it.
    if (fields.size() < count || !blankFrom(fields, count))
        throw Error(QString("There are %1 fields instead of %2.").arg(fields.size()).arg(count));
}

Value textOrNull(const QString& field)
{
    return field.isEmpty() ? Value() : Value(field);
}

} // namespace velumo
