#include "import/import_run.h"

#include "formats/excel/workbook_reader.h"
#include "formats/numbers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velumo {
namespace {

constexpr qsizetype codeLength = 5;
constexpr qsizetype codeWithModifierLength = 7;

struct ValueColumn {
    size_t position;
    const ValueRule* rule;
};

/// Where a file has its columns.
struct Layout {
    size_t code = 0;
    std::optional<size_t> modifier;
    std::optional<size_t> tag;
    std::optional<size_t> userField;
    std::vector<ValueColumn> values;
    bool logsMissingCodes = false;

    /// Of the columns whose values are read.
    std::vector<size_t> positions() const
    {
        std::vector<size_t> positions{code};
        for (const std::optional<size_t>& other : {modifier, tag, userField}) {
            if (other)
                positions.push_back(*other);
        }
        for (const ValueColumn& value : values)
            positions.push_back(value.position);
        return positions;
    }
};

/// A character other than the comma that a user's program may have put between the columns.
struct Separator {
    QChar character;
    const char* name;
};

/// Tabs first: a semicolon may stand in a heading's own text, a tab hardly.
constexpr std::array<Separator, 2> otherSeparators{{{u'\t', "tabs"}, {u';', "semicolons"}}};

const Separator* separatorIn(QStringView text)
{
    const auto found = std::ranges::find_if(
        otherSeparators, [&](const Separator& separator) { return text.contains(separator.character); });
    return found == otherSeparators.end() ? nullptr : &*found;
}

QString separatedBy(const Separator& separator)
{
    return QString("Its columns are separated by %1; they must be separated by commas.").arg(separator.name);
}

/// The headings as the rules read them, and as the functions below take them. A heading of millions of
/// characters is so turned once, and not once for each rule.
QStringList lowerCase(QStringList headings)
{
    for (QString& heading : headings)
        heading = std::move(heading).toLower();
    return headings;
}

/// Of several headings that match, the last counts.
std::optional<size_t> positionOf(const HeadingRule& rule, const QStringList& headings)
{
    for (qsizetype i = headings.size() - 1; i >= 0; --i) {
        if (rule.matches(headings[i]))
            return static_cast<size_t>(i);
    }
    return std::nullopt;
}

/// Whether the headings, each split at the separator too, have a code column and a value column beside it.
/// The pieces are looked at one after another, so that a heading of millions of separators costs no list of
/// them; more than a sheet's columns are none.
bool hasColumns(const QStringList& headings, const ReadingRules& rules, std::optional<QChar> separator)
{
    std::optional<size_t> code;
    std::vector<std::optional<size_t>> values(rules.values.size());
    size_t position = 0;
    for (const QString& heading : headings) {
        for (qsizetype start = 0; start <= heading.size(); ++position) {
            if (position == mostHeadings)
                return false;
            const qsizetype found = separator ? heading.indexOf(*separator, start) : -1;
            const qsizetype end = found < 0 ? heading.size() : found;
            const QStringView piece = QStringView(heading).sliced(start, end - start);
            if (rules.code.matches(piece))
                code = position;
            for (size_t i = 0; i < values.size(); ++i) {
                if (rules.values[i].heading.matches(piece))
                    values[i] = position;
            }
            start = end + 1;
        }
    }
    return code && std::ranges::any_of(values, [&](const auto& value) { return value && value != code; });
}

/// The separator at which the headings, split at it too, have a code column and a value column beside it,
/// as those split at commas alone do not. A heading's own semicolon, as in "Notes; misc", is none.
const Separator* separatorOfHeadings(const QStringList& headings, const ReadingRules& rules)
{
    if (hasColumns(headings, rules, std::nullopt))
        return nullptr;
    const auto found = std::ranges::find_if(otherSeparators, [&](const Separator& separator) {
        const bool splits = std::ranges::any_of(
            headings, [&](const QString& heading) { return heading.contains(separator.character); });
        return splits && hasColumns(headings, rules, separator.character);
    });
    return found == otherSeparators.end() ? nullptr : &*found;
}

/// Names the separator instead when the headings, split at it, have the columns.
MissingColumn missingColumn(const QString& text, const QStringList& headings, const ReadingRules& rules,
                            bool freeForm)
{
    if (const Separator* separator = freeForm ? separatorOfHeadings(headings, rules) : nullptr)
        return MissingColumn(separatedBy(*separator));
    return MissingColumn(text);
}

Layout layoutOf(const QStringList& headings, const UserImport& what, const ImportFile& file)
{
    const ReadingRules& rules = rulesFor(what, file);
    const auto code = positionOf(rules.code, headings);
    if (!code) {
        throw missingColumn(R"(The import file must have a column labeled"CODE" or "CPT".)", headings, rules,
                            file.isFreeForm());
    }

    const QString& codeHeading = headings[static_cast<qsizetype>(*code)];
    Layout layout{.code = *code,
                  .modifier = positionOf(rules.modifier, headings),
                  .tag = positionOf(rules.tag, headings),
                  .userField = positionOf(rules.userField, headings),
                  .logsMissingCodes = codeHeading.contains(u"cpt")};
    // A column such as CODEMOD holds the whole key. A heading such as CODE<tab>S1<tab>TAG, of a file whose
    // columns are not separated by commas, holds only the code: store() does not take its values either.
    if (layout.modifier == code)
        layout.modifier.reset();
    if (layout.tag == code)
        layout.tag.reset();
    if (layout.userField == code)
        layout.userField.reset();
    for (const ValueRule& rule : rules.values) {
        if (const auto position = positionOf(rule.heading, headings))
            layout.values.push_back({*position, &rule});
    }
    if (layout.values.empty())
        throw missingColumn(what.noValueColumnText, headings, rules, file.isFreeForm());
    return layout;
}

/// A short line of text has only its own fields: the cells after them are Null.
const Value& cellAt(const Row& cells, size_t position)
{
    static const Value null;
    return position < cells.size() ? cells[position] : null;
}

/// What marks a line of a printed schedule that holds no fee, in any case.
const QString fillerMarker = QStringLiteral("XXXXXX");

/// Stores a file's records, one after another, through one prepared statement.
class RecordImporter {
public:
    RecordImporter(Database& db, const QString& table, Layout layout, const ReadingRules& rules,
                   bool freeForm, ImportLog& log)
        : layout_(std::move(layout)),
          rules_(rules),
          freeForm_(freeForm),
          log_(log),
          userFieldSize_(sizeOfUserField(db, table)),
          update_(db.query(updateText(db, table)))
    {}

    void take(SourceRecord& record, int number)
    {
        Row& cells = record.cells;
        if (rules_.skipsFillerLines && isFiller(record))
            return;
        ++records_;
        if (record.unclosedField) {
            log_.noteRejection(number, "has a quotation mark that is not closed");
            // Without its whole key, the record's values could go to another code.
            if (*record.unclosedField <= std::max(layout_.code, layout_.modifier.value_or(0)))
                return;
            if (*record.unclosedField < cells.size())
                cells[*record.unclosedField] = {};
        }
        if (layout_.logsMissingCodes && lacksCode(record))
            log_.noteRejection(number, "is not numeric");
        if (freeForm_ && separatorInCodes_ == nullptr)
            separatorInCodes_ = separatorIn(cellAt(cells, layout_.code).text());
        if (const auto key = keyOf(cells))
            store(*key, record, number);
    }

    /// Why no record changed a row, when none did.
    std::optional<QString> whyNothingWasStored(const QStringList& headings) const
    {
        if (stored_ > 0)
            return std::nullopt;
        if (records_ == 0)
            return "The file has no records under its headings.";
        const Separator* separator = freeForm_ ? separatorOfHeadings(headings, rules_) : nullptr;
        if (separator == nullptr)
            separator = separatorInCodes_;
        if (separator != nullptr)
            return separatedBy(*separator);
        if (keyed_ > 0 && withValues_ == 0) {
            QStringList columns;
            for (const ValueColumn& value : layout_.values)
                columns += value.rule->column;
            return QString(notNumbers_ > 0 ? "None of its values under %1 is a number."
                                           : "It has no values under %1.")
                .arg(columns.join(", "));
        }
        return "None of its codes is in the session.";
    }

private:
    static int sizeOfUserField(Database& db, const QString& table)
    {
        const Columns columns = db.columns(table);
        return columns.at(indexOf(columns, u"USRDF")).size;
    }

    /// Takes its values in the order of store(). A Null leaves its column as it is.
    QString updateText(Database& db, const QString& table) const
    {
        QStringList columns;
        for (const ValueColumn& value : layout_.values)
            columns += value.rule->column;
        if (layout_.tag)
            columns += "Tag";
        if (layout_.userField)
            columns += "USRDF";
        for (QString& column : columns)
            column = QString("%1 = coalesce(?, %1)").arg(db.column(table, column));
        return "UPDATE " + db.table(table) + " SET " + columns.join(", ") +
               where(holdsCode("CODEMOD", {})).text;
    }

    void store(const QString& key, const SourceRecord& record, int number)
    {
        const Row& cells = record.cells;
        ++keyed_;
        Row values;
        // The code's own column holds no value, so its text is not logged as one.
        for (const ValueColumn& value : layout_.values) {
            values.emplace_back(value.position == layout_.code
                                    ? std::nullopt
                                    : amountIn(cellAt(cells, value.position), *value.rule, number,
                                               record.showsDateOrTime(value.position)));
        }
        if (layout_.tag)
            values.push_back(cellAt(cells, *layout_.tag).isNull() ? Value() : "+");
        if (layout_.userField)
            values.push_back(userFieldIn(cellAt(cells, *layout_.userField), number));
        if (std::ranges::all_of(values, &Value::isNull))
            return;
        ++withValues_;
        std::ranges::move(holdsCode("CODEMOD", key).values, std::back_inserter(values));
        stored_ += update_.run(values) > 0 ? 1 : 0;
    }

    /// An empty line of text, or an empty row of a sheet, is no record that lacks its code. In a table, a
    /// code of blanks looks as empty as a Null one.
    bool lacksCode(SourceRecord& record) const
    {
        const auto isEmpty = [this, &record](size_t position) {
            return bare(record.cell(position)).isEmpty();
        };
        const bool codeIsEmpty = isEmpty(layout_.code);
        if (!codeIsEmpty || !freeForm_)
            return codeIsEmpty;
        return anyPosition(record, [&isEmpty](size_t position) { return !isEmpty(position); });
    }

    /// The line after a marked one is not searched for the marker.
    bool isFiller(SourceRecord& record)
    {
        wasMarked_ = !wasMarked_ && anyPosition(record, [&record](size_t position) {
            return record.holds(position, fillerMarker);
        });
        return wasMarked_ || !anyPosition(record, [&record](size_t position) {
                   return record.hasDigitAboveZero(position);
               });
    }

    /// Whether a cell of the record has it, asking for each in turn.
    static bool anyPosition(const SourceRecord& record, const std::function<bool(size_t)>& has)
    {
        for (size_t position = 0; position < record.cells.size(); ++position) {
            if (has(position))
                return true;
        }
        return false;
    }

    /// A cell's text without the blanks, and the signs of a spreadsheet, around a code or a number.
    QString bare(const Value& cell) const
    {
        QString text = cell.text();
        if (freeForm_)
            text.remove(u'$').remove(u'\'');
        return std::move(text).trimmed();
    }

    /// Gives a code back the leading zeros that a spreadsheet took from it.
    std::optional<QString> keyOf(const Row& cells) const
    {
        QString code = bare(cellAt(cells, layout_.code));
        if (freeForm_)
            code.remove(u',');
        if (code.isEmpty() || code.size() > codeWithModifierLength)
            return std::nullopt;
        code = code.rightJustified(code.size() > codeLength ? codeWithModifierLength : codeLength, u'0');
        const QString modifier = layout_.modifier ? bare(cellAt(cells, *layout_.modifier)) : QString();
        return rules_.zeroIsNoModifier && parseNumber(modifier) == 0.0 ? code : code + modifier;
    }

    /// A number goes through its text too, so that a formula's stray last bits are not stored. A text that is
    /// no number, or a date or a time whatever it shows, is noted.
    std::optional<double> amountIn(const Value& cell, const ValueRule& rule, int number, bool dateOrTime)
    {
        const QString text = bare(cell);
        const auto amount = dateOrTime ? std::nullopt : parseNumber(text);
        if (!amount && !text.isEmpty()) {
            ++notNumbers_;
            log_.noteRejection(
                number, QString("has %1 in %2, which is not a number").arg(quotedInLog(text), rule.column),
                QString("has a value in %1 that is not a number").arg(rule.column));
        }
        if (!amount || *amount >= 0 || rule.negative == Negative::Stored)
            return amount;
        return rule.negative == Negative::Zero ? std::optional(0.0) : std::nullopt;
    }

    Value userFieldIn(const Value& cell, int number)
    {
        const QString text = cell.text();
        if (text.trimmed().isEmpty())
            return {};
        if (text == formulaWithoutResult) {
            log_.noteRejection(number, QString("has %1 in USRDF").arg(text));
            return {};
        }
        if (text.toUcs4().size() <= userFieldSize_)
            return text;
        log_.noteRejection(number,
                           QString("has a user field of more than %1 characters").arg(userFieldSize_));
        return {};
    }

    const Layout layout_;
    const ReadingRules& rules_;
    const bool freeForm_;
    ImportLog& log_;
    const int userFieldSize_;
    Statement update_;
    bool wasMarked_ = false;
    const Separator* separatorInCodes_ = nullptr; ///< In a code, which so holds the rest of its line.
    int records_ = 0;
    int keyed_ = 0;      ///< Records with a code that can be in the session.
    int withValues_ = 0; ///< Those with something to store.
    int stored_ = 0;     ///< Records that changed a row.
    int notNumbers_ = 0;
};

} // namespace

const ReadingRules& rulesFor(const UserImport& what, const ImportFile& file)
{
    return file.isFreeForm() ? what.textRules : what.tableRules;
}

void importFile(Database& db, const QString& sessionTable, const UserImport& what, const ImportFile& file,
                ImportLog& log)
{
    int number = 0;
    std::optional<QString> nothingStored;
    try {
        const auto source = openImportSource(file);
        const QStringList headings = lowerCase(source->headings());
        Layout layout = layoutOf(headings, what, file);
        Transaction transaction(db);
        // Of the other columns, a workbook's dates are shown only where a line's filler or lacking code asks.
        source->readsOnly(layout.positions());
        RecordImporter importer(db, sessionTable, std::move(layout), rulesFor(what, file), file.isFreeForm(),
                                log);
        SourceRecord record;
        for (number = source->headingsRow() + 1; source->next(record); ++number)
            importer.take(record, number);
        nothingStored = importer.whyNothingWasStored(headings);
        if (!nothingStored)
            transaction.commit();
    } catch (const MissingColumn&) {
        throw;
    } catch (const std::exception& error) {
        throw ImportStopped(QString::fromUtf8(error.what()), file.isFreeForm() ? 0 : number);
    }
    if (nothingStored)
        throw NothingImported(*nothingStored);
}

} // namespace velumo
