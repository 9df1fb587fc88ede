// A layout says which rows an export writes and in which columns; one procedure writes it as text, as an
// Access table or as a workbook.
#pragma once

#include "app/app_state.h"
#include "export/export_job.h"
#include "formats/text/text_writer.h"

#include <functional>

namespace velumo {

enum class Codes { All, Tagged };

/// A set's codes as its grid shows them now, or the tagged ones among them.
Listing codesOf(const Listing& all, Codes codes);

/// Turns a stored value into the one that is written.
using ValueForm = std::function<Value(const Value&)>;

/// The text that a number pattern gives; Null stays Null.
ValueForm formatted(QStringView pattern);
/// The form, with Null taken for 0.
ValueForm nullAsZero(ValueForm form = {});

struct ExportColumn {
    /// The name defaults to the field's, and the caption to the name.
    ExportColumn(Field field, const QString& ownName = {}, const QString& ownCaption = {});

    ExportColumn as(ValueForm valueForm) &&;
    /// Without quotation marks in a text file.
    ExportColumn bare() &&;
    /// A number column in an Access table, where all others are text.
    ExportColumn numeric() &&;

    Field source;    ///< A field of the layout's rows, a column of their table, or an expression.
    QString name;    ///< In an Access table, in a workbook, and in a text file's line of names.
    QString caption; ///< In a text file's line of captions.
    ValueForm form;  ///< Empty for the value as it is.
    Quoting quoting = Quoting::Always;
    ColumnType type = ColumnType::Text;
};

using ExportColumns = std::vector<ExportColumn>;

ExportColumns operator+(ExportColumns left, const ExportColumns& right);

/// The lines before a text file's rows, and how its lines end.
struct TextShape {
    bool namesLine = false;
    bool captionsLine = true;
    bool emptyLastHeading = true;
    bool trailingComma = true; ///< After each row.
};

struct ExportLayout {
    Listing rows;
    ExportColumns columns;
    TextShape text;
    QString accessTable;
    QString workbookTemplate;
};

/// Writes the job's file in the job's kind.
void writeLayout(const AppState& state, const ExportLayout& layout, ExportJob& job);

} // namespace velumo
