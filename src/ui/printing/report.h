// What a report says, before it is laid out on any paper.
#pragma once

#include "app/app_state.h"

namespace velumo {

/// Only prose may take several lines. Numbers stand right.
enum class Content { Text, Prose, Number };

struct ReportColumn {
    QString field; ///< A field of the listing that is printed.
    QString heading;
    Content content = Content::Text;
    QString format; ///< A number pattern, or empty for the plain value.
};

struct Report {
    QString title;
    QStringList details; ///< The lines under the title.
    std::vector<ReportColumn> columns;
    /// So many of the first columns name a row. They are repeated when the others need several pages.
    int keyColumns = 2;
    std::vector<QStringList> rows;
    bool endsWithTotals = false; ///< The last row is set off from the others.
};

/// The rows of a listing, under the names of the current session and its locality.
Report listingReport(const AppState& state, const QString& title, const Listing& listing,
                     std::vector<ReportColumn> columns);

} // namespace velumo
