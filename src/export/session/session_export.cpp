#include "export/session/session_export.h"

#include "app/listings.h"
#include "export/user_columns.h"
#include "formats/numbers.h"
#include "formats/text/encoding.h"

namespace velumo {
namespace {

using Col = ExportColumn;

constexpr int textLimit = 150;
/// The main grid's columns after the user field are never exported, whatever the session says of them.
constexpr int displayableCount = main_field::userField + 1;

Value withoutQuotes(const Value& value)
{
    return value.text().replace('"', ' ');
}

Value cut(const Value& value)
{
    return value.isNull() ? value : Value(cutText(value.text(), textLimit));
}

Value shortText(const Value& value)
{
    return cut(withoutQuotes(value));
}

Value descriptionOrDashes(const Value& value)
{
    return value.text().isEmpty() ? "--" : shortText(value);
}

Value notesOnOneLine(const Value& value)
{
    return value.text().isEmpty() ? Value() : shortText(value.text().replace('\r', ' ').replace('\n', ' '));
}

Value userFieldUnlessMasked(const Value& value)
{
    return value == "XXXXXXX" ? Value() : value;
}

ExportColumns plain(const char* names)
{
    ExportColumns columns;
    for (const QString& name : QString(names).split(' '))
        columns.emplace_back(name);
    return columns;
}

Field constant(const char* name, Value value)
{
    return {name, bound(std::move(value))};
}

Listing sessionRows(const AppState& state, Codes codes)
{
    return codesOf(state.listing(CodeSetId::RBRVS), codes);
}

/// In a text file, in the order of the main grid.
ExportColumns feeColumns()
{
    const ValueForm fee = formatted(u"#0.00");
    return {Col("NPART", "QNPART", "Non Facility Par Fee").as(fee).bare(),
            Col("NNPART", "QNNPART", "Non Facility Non Par Fee").as(fee).bare(),
            Col("NLC", "QNLC", "Non Facility Limiting Fee").as(fee).bare(),
            Col("FPART", "QFPART", "Facility Par Fee").as(fee).bare(),
            Col("FNPART", "QFNPART", "Facility Non Par Fee").as(fee).bare(),
            Col("FLC", "QFLC", "Facility Limiting Fee").as(fee).bare()};
}

ExportColumns textColumns(const AppState& state)
{
    const ExportColumns code{
        Col("Tag"),
        Col("Codemod", {}, "Code Mod"),
        Col("CPT"),
        Col("Mod"),
        Col("Status"),
        Col("NOTUSEDIND", {}, " "),
        Col("Desc", {}, "Description").as(shortText),
        Col("WORKZ", {}, "Work RVU").bare(),
        Col(constant("NFBPERVU", 0), {}, " ").bare(),
        Col("NFRBPERVU", {}, " ").bare(),
        Col("NAIND", {}, " "),
        Col("NFTPERVU", {}, "Practice Non Facility RVU").as(formatted(u"#####.0000")).bare(),
        Col("NAFIND", {}, " "),
        Col(constant("FBPERVU", 0), {}, " "),
        Col("FRBPERVU", {}, " ").bare(),
        Col("FTPERVU", {}, "Practice Facility RVU").bare(),
        Col("MRVU", {}, "Mal Practice RVU").bare(),
        Col("NFRBTOTAL", {}, " ").bare(),
        Col("NFTTOTAL", {}, "Non Facility Total RVUs").bare(),
        Col("FRBTOTAL", {}, " ").bare(),
        Col("FTTOTAL", {}, "Facility Total RVUs").bare()};
    const ExportColumns indicators =
        ExportColumns{Col("PCTCIND"), Col("GLOBAL", {}, "GFP").bare()} +
        plain("PREOP INTRAOP POSTOP MULTPROC BILATSURG ASSTSURG COSURG TEAMSURG PHYSSUPV") +
        ExportColumns{Col(constant("BMIND", {})), Col(constant("BMCODE", {})), Col("ENDOBASE"),
                      Col(constant("CALCIND", {}))};
    const ExportColumns texts{Col("LDESC", {}, "Long Description"), Col("NOTES").as(withoutQuotes)};
    const ExportColumns opps{Col("MAL_PE_OPPS", {}, "Mal Practice Practice Expense OPPS"),
                             Col("FAC_PE_OPPS", {}, "Facility Practice Expense OPPS"),
                             Col("NON_PE_OPPS", {}, "Non Facility Practice Expense OPPS")};
    return code + feeColumns() + indicators + scheduleColumns(state, FileKind::Text) +
           frequencyColumns(state, FileKind::Text) + texts +
           (state.view() == View::OPPS ? ExportColumns() : opps) + plain("USRDF");
}

/// For Access and Excel. A workbook's template puts them in its own order.
ExportColumns tableColumns(const AppState& state, FileKind kind)
{
    const ValueForm fee = formatted(u"#0.00");
    ExportColumns columns =
        plain("Tag Codemod CPT Mod Status") +
        ExportColumns{Col("Desc").as(descriptionOrDashes),
                      Col("NFTPERVU").as(formatted(u"#####.00")),
                      Col("FTPERVU").numeric(),
                      Col("MRVU").numeric(),
                      Col("NFTTOTAL").numeric(),
                      Col("FTTOTAL").numeric(),
                      Col("NPART", "QNPART").as(fee),
                      Col("FPART", "QFPART").as(fee),
                      Col("NFRBPERVU").numeric(),
                      Col("FRBPERVU").numeric(),
                      Col("WORKZ").numeric(),
                      Col("NFRBTOTAL").numeric(),
                      Col("NNPART", "QNNPART").as(fee),
                      Col("NLC", "QNLC").as(fee),
                      Col("FNPART", "QFNPART").as(fee),
                      Col("FLC", "QFLC").as(fee)} +
        plain("Global NAIND NAFIND PCTCIND PREOP INTRAOP POSTOP MULTPROC BILATSURG ASSTSURG COSURG TEAMSURG "
              "PHYSSUPV ENDOBASE NOTUSEDIND");
    for (const char* name : {"NON_PE_OPPS", "FAC_PE_OPPS", "MAL_PE_OPPS"})
        columns.push_back(Col(state.view() == View::OPPS ? constant(name, {}) : name).numeric());
    columns = columns + ExportColumns{Col("USRDF").as(userFieldUnlessMasked), Col("Notes").as(notesOnOneLine),
                                      Col("LDesc").as(cut)};
    for (ExportColumn& own : scheduleColumns(state, kind) + frequencyColumns(state, kind))
        columns.push_back(std::move(own).numeric());
    return columns;
}

/// Whether each column of the main grid is visible; one that the session does not list is not.
std::array<bool, displayableCount> visibleColumns(const AppState& state)
{
    const Value stored = state.sessionSetting("COLVS");
    if (stored.isNull())
        throw Error("The session has no list of displayed columns.");
    QStringList entries = stored.text().split(',');
    if (entries.last().isEmpty())
        entries.removeLast();

    std::array<bool, displayableCount> visible{};
    for (int i = 0; i < displayableCount && i < entries.size(); ++i) {
        const QString entry = entries[i].trimmed().toLower();
        const auto number = parseNumber(entry);
        if (!number && entry != "true" && entry != "false")
            throw Error(QString("The session's list of displayed columns is damaged at \"%1\".").arg(entry));
        visible[i] = number ? *number != 0 : entry == "true";
    }
    return visible;
}

ExportColumns displayableColumns(const AppState& state)
{
    const ValueForm rvu = formatted(u"#####.00");
    return ExportColumns{Col("Status"),
                         Col("Desc", "Short Desc").as(shortText),
                         Col("LDESC", "Long Desc"),
                         Col("WORKZ", "Work RVU").as(rvu).bare(),
                         Col("NFTPERVU", "Practice Non Facility RVU").as(rvu).bare(),
                         Col("FTPERVU", "Practice Facility RVU").as(rvu).bare(),
                         Col("MRVU", "Mal Practice RVU").as(rvu).bare(),
                         Col("NFTTOTAL", "Non Facility Total RVUs").as(rvu).bare(),
                         Col("FTTOTAL", "Facility Total RVUs").as(rvu).bare()} +
           feeColumns() + ExportColumns{Col("Global", "GFP").bare()} +
           scheduleColumns(state, FileKind::Text) + frequencyColumns(state, FileKind::Text) +
           ExportColumns{Col("USRDF", "UserDefined").bare()};
}

void writeDelimitedRows(const AppState& state, const Listing& rows, ExportJob& job)
{
    writeLayout(state, {.rows = rows, .columns = textColumns(state), .text = {.namesLine = true}}, job);
}

void Create_ExportF(const AppState& state, const Listing& rows, ExportJob& job)
{
    writeLayout(state, {.rows = rows, .columns = tableColumns(state, job.kind), .accessTable = "exportF"},
                job);
}

void WriteExportTableRows(const AppState& state, const Listing& rows, ExportJob& job)
{
    writeLayout(state,
                {.rows = rows, .columns = tableColumns(state, job.kind), .workbookTemplate = "export.xls"},
                job);
}

} // namespace

void exportAllColumns(const AppState& state, Codes codes, ExportJob& job)
{
    const Listing rows = sessionRows(state, codes);
    switch (job.kind) {
    case FileKind::Text:
        return writeDelimitedRows(state, rows, job);
    case FileKind::Access:
        return Create_ExportF(state, rows, job);
    case FileKind::Excel:
        return WriteExportTableRows(state, rows, job);
    }
}

void Export_Displayed(const AppState& state, Codes codes, ExportJob& job)
{
    ExportLayout layout{sessionRows(state, codes), plain("Tag Codemod CPT Mod")};
    const auto visible = visibleColumns(state);
    for (const ExportColumn& column : displayableColumns(state)) {
        if (visible.at(layout.rows.fieldNumber(column.source.name)))
            layout.columns.push_back(column);
    }
    writeLayout(state, layout, job);
}

} // namespace velumo
