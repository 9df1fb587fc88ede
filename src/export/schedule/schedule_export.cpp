#include "export/schedule/schedule_export.h"

#include "app/listings.h"
#include "export/export_layout.h"
#include "formats/numbers.h"

namespace velumo {
namespace {

constexpr int codeWidth = 5;
constexpr int feeWidth = 7;
constexpr const char* professionalComponent = "26";

Listing sessionCodes(const AppState& state)
{
    return sessionListing(state.session().strSessionTable, state.session().pricing);
}

QString scheduleField(int schedule)
{
    return QString("S%1").arg(schedule + 1);
}

struct CodeFee {
    QString code;
    QString modifier;
    double fee = 0;
};

std::vector<CodeFee> readFees(const AppState& state, int schedule)
{
    std::vector<CodeFee> fees;
    const Listing listing = sessionCodes(state).only({"CPT", "MOD", scheduleField(schedule)});
    for (const Row& row : state.dbMain().rows(listing.select()))
        fees.push_back({row[0].text(), row[1].text(), row[2].number().value_or(0)});
    return fees;
}

/// Fractions of a cent stay for as long as the field holds them.
QString centsField(const CodeFee& entry)
{
    QString cents = numberText(entry.fee * 100);
    if (cents.size() > feeWidth)
        cents = numberText(CLng(entry.fee * 100));
    if (cents.size() > feeWidth) {
        throw Error(QString("The fee %1 of code %2 is too large for a WLT file.")
                        .arg(numberText(entry.fee), (entry.code + ' ' + entry.modifier).trimmed()));
    }
    return (cents == "0" ? "000" : cents).rightJustified(feeWidth);
}

} // namespace

void exportEllegence(const AppState& state, int schedule, ExportJob& job)
{
    writeLayout(state,
                {.rows = sessionCodes(state),
                 .columns = {{"CPT", "code"}, {"MOD", "Mod"}, {scheduleField(schedule), "Allowed Amt"}},
                 .workbookTemplate = "elleg.xls"},
                job);
}

void exportWlt(const AppState& state, int schedule, ExportJob& job)
{
    TextWriter file(job.path);
    job.stage = ExportStage::Writing;
    const std::vector<CodeFee> fees = readFees(state, schedule);
    job.progress.start(std::ssize(fees));

    for (auto first = fees.begin(); first != fees.end();) {
        // A professional component right after its code completes the line, and ends the code.
        auto next = first + 1;
        CodeFee component;
        if (next != fees.end() && next->code == first->code && next->modifier == professionalComponent) {
            component = *next;
            next =
                std::find_if(next, fees.end(), [&](const CodeFee& row) { return row.code != first->code; });
        }
        file.writeLine(first->code.rightJustified(codeWidth) + ' ' + centsField(*first) + ' ' +
                       centsField(component));
        job.progress.advance(next - first);
        first = next;
    }
    file.commit();
}

} // namespace velumo
