#include "ui/printing/report.h"

#include "db/store.h"
#include "formats/numbers.h"

namespace velumo {

Report listingReport(const AppState& state, const QString& title, const Listing& listing,
                     std::vector<ReportColumn> columns)
{
    const Session& session = state.session();
    Report report{.title = title, .columns = std::move(columns)};
    if (holdsSampleData(state.dbMain()))
        report.details += "Sample data: the values are invented. Do not bill from them.";
    report.details += QString("Session: %1  |  Locality: %2").arg(session.strCurSession, session.geoloc);

    QStringList fields;
    std::vector<std::optional<NumberFormat>> formats;
    for (const ReportColumn& column : report.columns) {
        fields += column.field;
        formats.push_back(column.format.isEmpty() ? std::nullopt
                                                  : std::optional(NumberFormat(column.format)));
    }
    Statement source = state.dbMain().query(listing.only(fields).select());
    for (Row row; source.next(row);) {
        QStringList& cells = report.rows.emplace_back();
        cells.reserve(fields.size());
        for (size_t i = 0; i < row.size(); ++i)
            cells += (formats[i] ? (*formats[i])(row[i]) : row[i].text()).simplified();
    }
    return report;
}

} // namespace velumo
