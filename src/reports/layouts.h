// The reports that the Reports menu and the report chooser offer.
#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace velumo {

struct ReportLayout {
    QString caption;
    QList<int> fields; ///< Numbers of the report generator's fields, beginning with the code.
};

/// The thirteen preselected reports. Their indexes are those of their menu items.
const std::vector<ReportLayout>& reportLayouts();

/// The menu item for a report of the user's own fields.
inline constexpr int customReport = 14;
inline constexpr const char* customReportCaption = "Custom Fee Reports";

} // namespace velumo
