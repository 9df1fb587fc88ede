// The files of the national exports. Each is written whole, or the old file stays as it was.
#pragma once

#include "app/app_state.h"
#include "export/export_job.h"
#include "export/national/wide_table.h"

namespace velumo {

struct NationalChoices {
    CodeSetId table = CodeSetId::RBRVS;
    // Only for RBRVS:
    LocalityNames names = LocalityNames::WithState;
    PlaceOfService place = PlaceOfService::NonFacility;
    QString percentage; ///< As typed; blank is 0.
};

/// The wizard's file: `RBRVS_States`, from the OPPS table in the OPPS view, or a companion set's state table.
void exportNational(const AppState& state, const NationalChoices& choices, ExportJob& job);

/// `RBRVS_NonFacility` and `RBRVS_Facility`, with a column for each locality.
void exportByCode(const AppState& state, ExportJob& job);

/// `RBRVS_FA_NF_Fees`, with a row for each code and locality.
void exportByLocality(const AppState& state, ExportJob& job);

} // namespace velumo
