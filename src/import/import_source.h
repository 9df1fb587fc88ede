// The user's file, of whatever kind, as headings and records. The file is only ever read.
#pragma once

#include "formats/sheet.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velumo {

/// As many columns as a sheet of today's spreadsheet programs can have: a text file with more headings was
/// saved by no program that a user keeps fees in, and is refused. A line's fields beyond them are read past.
inline constexpr size_t mostHeadings = 16'384;

enum class SourceKind { Unknown, Text, Workbook, Access, Dbase, Lotus };

struct ImportFile {
    QString path;
    QString table; ///< Which one of an Access database.

    /// Told by the last three characters of the name.
    SourceKind kind() const;
    /// Text and workbooks have headings in the user's own words; the other kinds have field names.
    bool isFreeForm() const { return kind() == SourceKind::Text || kind() == SourceKind::Workbook; }
};

/// Its cells are one for each heading; a line of text has only its own fields, however many headings there
/// are, and a sheet's row its cells as far as its last. An empty field of a text file is Null. Of a workbook,
/// the cells outside the columns that the import reads may be left unshown.
struct SourceRecord : SheetRow {
    /// The field whose quotation mark is not closed, and which has so taken the rest of its line. It may lie
    /// beyond the cells, which a line of text has for a sheet's columns at most.
    std::optional<size_t> unclosedField;
};

class ImportSource {
public:
    virtual ~ImportSource() = default;

    virtual QStringList headings() const = 0;
    /// The row or line of the headings, counted from 1: the records are numbered on from it.
    virtual int headingsRow() const { return 1; }
    /// False at the end. Throws when the file is damaged.
    virtual bool next(SourceRecord& record) = 0;

    /// From the next record on, a workbook's cell outside the given positions whose text, such as a date's,
    /// may cost many times its number is left unshown.
    virtual void readsOnly(const std::vector<size_t>& /*positions*/) {}
};

/// A FileError when the file is of no known kind or cannot be read.
std::unique_ptr<ImportSource> openImportSource(const ImportFile& file);

} // namespace velumo
