#include "export/national/long_table.h"

#include "export/national/localities.h"

namespace velumo {
namespace {

enum Position : size_t { Year, Carrier, Loc, Code, Mod, NF, FA, CodeMod, Count };

AccessTable longTable()
{
    return {"RBRVS_FA_NF_Fees",
            {{"Year"},
             {"Carrier"},
             {"Loc"},
             {"Code"},
             {"Mod"},
             {"NF"},
             {"FA"},
             {"CodeMod", ColumnType::Text, 10}},
            {{"CODEMODIndexx", "CodeMod"}}};
}

/// Writes the code that a row holds at each locality where it has both fees.
void writeCode(Row& row, const Rvus& outside, const Rvus& inside,
               const std::vector<PricedLocality>& localities, RowSink& sink)
{
    for (const PricedLocality& locality : localities) {
        const double nonFacility = nationalFee(outside, locality.pricing);
        const double facility = nationalFee(inside, locality.pricing);
        if (nonFacility == 0 || facility == 0)
            continue;
        row[Carrier] = locality.carrier;
        row[Loc] = locality.code;
        row[NF] = nonFacility;
        row[FA] = facility;
        sink.write(row);
    }
}

} // namespace

void writeLongTable(Database& db, const Session& session, AccessWriter& file, Progress& progress)
{
    const std::vector<PricedLocality> localities = pricedLocalities(db, session);
    Statement codes =
        db.query(QString(R"(SELECT CPT, "MOD", CODEMOD, %1, %2 FROM %3 priced ORDER BY rowid)")
                     .arg(rvuFields(PlaceOfService::NonFacility), rvuFields(PlaceOfService::Facility),
                          db.table(session.strSessionTable)));

    RowSink& sink = file.addTable(longTable());
    Row row(Count);
    row[Year] = QString::number(QDate::currentDate().year());
    for (; codes.next(); progress.step()) {
        const std::optional<Rvus> outside = rvusAt(codes, 3);
        const std::optional<Rvus> inside = rvusAt(codes, 7);
        if (!outside || !inside)
            continue;
        row[Code] = codes.value(0);
        row[Mod] = codes.value(1);
        row[CodeMod] = codes.value(2);
        writeCode(row, *outside, *inside, localities, sink);
    }
}

} // namespace velumo
