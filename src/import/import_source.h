// The user's file, of whatever kind, as headings and records. The file is only ever read.
#pragma once

#include "formats/value.h"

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

class ImportSource;

struct SourceRecord {
    /// One for each heading; a line of text has only its own fields, however many headings there are. An
    /// empty field of a text file is Null.
    Row cells;
    /// The field whose quotation mark is not closed, and which has so taken the rest of its line. It may lie
    /// beyond the cells, which a line of text has for a sheet's columns at most.
    std::optional<size_t> unclosedField;
    /// Of a workbook, the cells that show dates or times: each is the text that it shows, and never an
    /// amount.
    std::vector<bool> datesAndTimes;
    /// Of a workbook, what shows the cells of the columns that the import reads only when it asks for them.
    ImportSource* source = nullptr;

    bool showsDateOrTime(size_t position) const
    {
        return position < datesAndTimes.size() && datesAndTimes[position];
    }
    /// The cell, shown first where its source left it to be asked for; Null beyond the cells.
    const Value& cell(size_t position);
    /// Of a cell that its source left to be asked for, whether what it shows holds the text, in any case,
    /// told without showing it where that costs less; nothing of any other cell.
    std::optional<bool> unshownHolds(size_t position, QStringView text) const;
    /// Of a cell that its source left to be asked for, whether what it shows has a digit from 1 to 9, where
    /// that is told without showing it; nothing otherwise.
    std::optional<bool> unshownHasDigitAboveZero(size_t position) const;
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
    /// may cost many times its number is shown only when the record's cell() is asked for it.
    virtual void readsOnly(const std::vector<size_t>& /*positions*/) {}
    /// Shows such a cell of the record that it read last.
    virtual void show(SourceRecord& /*record*/, size_t /*position*/) {}
    /// Whether such a cell shows the text, in any case; nothing of any other cell.
    virtual std::optional<bool> unshownHolds(size_t /*position*/, QStringView /*text*/) const
    {
        return std::nullopt;
    }
    /// Whether such a cell shows a digit from 1 to 9, where that is told without showing it.
    virtual std::optional<bool> unshownHasDigitAboveZero(size_t /*position*/) const { return std::nullopt; }
};

/// A FileError when the file is of no known kind or cannot be read.
std::unique_ptr<ImportSource> openImportSource(const ImportFile& file);

} // namespace velumo
