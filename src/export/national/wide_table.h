// The wide fee table: one row for each code, with its participating fee at every locality in a column each.
#pragma once

#include "app/progress.h"
#include "export/national/localities.h"
#include "formats/access/access_writer.h"

namespace velumo {

/// "AL_10112_00" or "10112_00"
enum class LocalityNames { WithState, CarrierOnly };

struct WideTable {
    QString name;
    /// The table that gives the rows. The fees always come from the session's codes.
    QString source;
    PlaceOfService place = PlaceOfService::NonFacility;
    LocalityNames names = LocalityNames::WithState;
    /// Raises or lowers the rounded fees, the schedules and the OPPS columns.
    double percentage = 0;
    bool hasOppsColumns = true;
    /// Localities of one name share a column, which the last of them fills. Otherwise they fail the export.
    bool mergesRepeatedLocalities = false;
};

/// Adds the table to a file. The progress goes one step on for each row.
void writeWideTable(Database& db, const Session& session, const WideTable& table, AccessWriter& file,
                    Progress& progress);

} // namespace velumo
