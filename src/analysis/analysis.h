// The frequency analysis: what each code brings in at one fee, when it is billed as often as one of the
// session's frequency columns says.
#pragma once

#include "app/session.h"
#include "db/listing.h"

namespace velumo {

/// Both are field numbers of the main listing.
struct AnalysisChoice {
    int fee = 0;
    int frequency = 0;
};

struct Analysis {
    /// The codes whose frequency is not 0, with the fields CPT, MOD, DESC, Fee, Frequency, Revenue and Share.
    /// A revenue is in whole cents, so that the column adds up to the gross. A share is a fraction of the
    /// gross, and Null when that is 0. A code without a fee has neither.
    Listing listing;
    qint64 codes = 0;
    double frequency = 0;
    double gross = 0;
};

Analysis analyse(Database& db, const Session& session, const AnalysisChoice& choice);

} // namespace velumo
