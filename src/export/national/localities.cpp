#include "export/national/localities.h"

namespace velumo {

std::vector<PricedLocality> pricedLocalities(Database& db, const Session& session)
{
    std::vector<PricedLocality> localities;
    for (const Row& row :
         db.rows(R"(SELECT ST, CARRIER, LOCCODE, "DESC", work, pract, malp FROM LOCATION ORDER BY rowid)")) {
        const auto work = row[4].number();
        const auto practice = row[5].number();
        const auto malpractice = row[6].number();
        if (!work || !practice || !malpractice) {
            throw Error(QString("A GPCI is missing for %1 (carrier %2, locality %3).")
                            .arg(row[3].text(), row[1].text(), row[2].text()));
        }
        localities.push_back({row[0].text(),
                              row[1].text(),
                              row[2].text(),
                              {*work, *practice, *malpractice, session.pricing.dblEffConvFactor}});
    }
    return localities;
}

QString rvuFields(PlaceOfService place)
{
    return QString("priced.WORKZ, priced.%1, priced.MRVU, priced.Calcflag")
        .arg(place == PlaceOfService::Facility ? "F98WORK" : "NF98WORK");
}

std::optional<Rvus> rvusAt(const Statement& row, int first)
{
    const auto work = row.value(first).number();
    const auto practice = row.value(first + 1).number();
    const auto malpractice = row.value(first + 2).number();
    const auto calcflag = row.value(first + 3).number();
    if (!work || !practice || !malpractice || !calcflag)
        return std::nullopt;
    return Rvus{*work, *practice, *malpractice, *calcflag};
}

} // namespace velumo
