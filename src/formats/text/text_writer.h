// Writes text files in Windows-1252 with CR LF: plain lines and comma-delimited rows.
// Values are written as Value::text() gives them; a number that needs a pattern is handed over as text.
#pragma once

#include "formats/table.h"
#include "platform/replacement_file.h"

#include <QStringList>

#include <vector>

namespace velumo {

/// The target is untouched until commit().
class TextWriter {
public:
    explicit TextWriter(const QString& path) : file_(path) {}

    const QString& path() const { return file_.target(); }

    void writeLine(QStringView line);
    void commit();

private:
    ReplacementFile file_;
    QByteArray buffer_;
};

enum class Quoting {
    Always,     ///< Null is an empty pair of quotation marks.
    WhenNeeded, ///< Bare, unless the text holds a comma, a quotation mark or a line break.
};

struct DelimitedLayout {
    std::vector<Quoting> columns;
    bool trailingComma = false; ///< Every row ends with one more, empty and bare, field.
};

/// A quotation mark inside a quoted value is doubled.
class DelimitedWriter : public RowSink {
public:
    DelimitedWriter(const QString& path, DelimitedLayout layout);

    /// Writes a line of exactly these captions, each quoted. For a line that ends in ,"" add an empty one.
    void writeCaptions(const QStringList& captions);
    void write(const Row& row) override;
    void finish() override { out_.commit(); }

private:
    void addField(QStringView text, Quoting quoting);
    void endLine(bool trailingComma);

    TextWriter out_;
    DelimitedLayout layout_;
    QString line_;
};

} // namespace velumo
