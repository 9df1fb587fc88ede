// Every payment locality with its cost indices, held in memory while a national export prices the codes.
#pragma once

#include "app/session.h"

namespace velumo {

struct PricedLocality {
    QString state;
    QString carrier;
    QString code;
    Pricing pricing;

    bool isNational() const { return state == u"**"; }
};

/// The rows of `LOCATION` in their order, with the session's conversion factor. Throws, naming the locality,
/// when one lacks a GPCI.
std::vector<PricedLocality> pricedLocalities(Database& db, const Session& session);

enum class PlaceOfService { NonFacility, Facility };

/// The four fields that price a code, for a query in which the session table is called `priced`.
QString rvuFields(PlaceOfService place);
/// Reads those fields from a position on; nothing when one is Null, for such a code has no fee.
std::optional<Rvus> rvusAt(const Statement& row, int first);

} // namespace velumo
