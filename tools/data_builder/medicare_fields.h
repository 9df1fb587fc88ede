// What the readers of Medicare's files share: finding the rows among titles and footnotes, and checking
// fields.
#pragma once

#include <QStringList>

#include <functional>

namespace velumo {

using RecordHandler = std::function<void(const QStringList&)>;

struct PublishedLayout {
    QString heading; ///< How the first field of the last heading line starts.
    qsizetype fieldCount;
    bool hasFootnotes = false; ///< Lines of words with nothing beyond their first field.
};

/// Hands over the rows below the heading, and to `title` the lines above it. A file without rows is an error.
void forEachPublishedRow(const QString& path, const PublishedLayout& layout, const RecordHandler& row,
                         const RecordHandler& title = {});

/// A field of at most that many digits, with its leading zeros put back. Throws for anything else.
QString paddedDigits(const QString& field, int digits, const QString& meaning);
QString carrierNumber(const QString& field);
QString localityNumber(const QString& field);

/// Throws unless the field is a number.
double requiredNumber(const QString& field, const QString& meaning);

} // namespace velumo
