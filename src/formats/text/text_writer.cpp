#include "formats/text/text_writer.h"

#include "formats/text/encoding.h"
#include "platform/error.h"

#include <algorithm>

namespace velumo {
namespace {

constexpr qsizetype bufferSize = 1 << 16;

bool needsQuotes(QStringView text)
{
    return std::ranges::any_of(text,
                               [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
}

void checkWidth(const TextWriter& out, const Row& row, size_t columns)
{
    if (row.size() != columns)
        throw FileError(out.path(),
                        QString("A row has %1 values for %2 columns.").arg(row.size()).arg(columns));
}

} // namespace

void TextWriter::writeLine(QStringView line)
{
    appendWindows1252(buffer_, line);
    buffer_.append("\r\n");
    if (buffer_.size() >= bufferSize) {
        file_.write(buffer_);
        buffer_.resize(0);
    }
}

void TextWriter::commit()
{
    file_.write(buffer_);
    file_.commit();
}

DelimitedWriter::DelimitedWriter(const QString& path, DelimitedLayout layout)
    : out_(path), layout_(std::move(layout))
{}

void DelimitedWriter::writeCaptions(const QStringList& captions)
{
    for (const QString& caption : captions)
        addField(caption, Quoting::Always);
    endLine(false);
}

void DelimitedWriter::write(const Row& row)
{
    checkWidth(out_, row, layout_.columns.size());
    for (size_t i = 0; i < row.size(); ++i)
        addField(row[i].text(), layout_.columns[i]);
    endLine(layout_.trailingComma);
}

/// Adds the field and the comma after it.
void DelimitedWriter::addField(QStringView text, Quoting quoting)
{
    // Room for the worst case spares a check for each character.
    const qsizetype start = line_.size();
    line_.resize(start + 2 * text.size() + 3);
    QChar* out = line_.data() + start;
    const bool quoted = quoting == Quoting::Always || needsQuotes(text);
    if (quoted)
        *out++ = u'"';
    for (const QChar character : text) {
        *out++ = character;
        if (character == u'"')
            *out++ = character;
    }
    if (quoted)
        *out++ = u'"';
    *out++ = u',';
    line_.resize(out - line_.constData());
}

void DelimitedWriter::endLine(bool trailingComma)
{
    if (!trailingComma)
        line_.chop(1);
    out_.writeLine(line_);
    line_.resize(0);
}

} // namespace velumo
