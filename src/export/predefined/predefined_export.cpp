#include "export/predefined/predefined_export.h"

#include "export/user_columns.h"

namespace velumo {
namespace {

using Col = ExportColumn;
using enum Predefined;

ExportColumns columnsOf(const AppState& state, Predefined layout, FileKind kind)
{
    const auto fixed = [kind](const QString& name, const QString& caption = {}) {
        return Col(name, kind == FileKind::Access ? name.toUpper() : name, caption);
    };
    // A text file shows a missing amount as 0.
    const auto amount = [kind](Col column, const ValueForm& form = {}) {
        return std::move(column).as(kind == FileKind::Text ? nullAsZero(form) : form).bare();
    };
    const ValueForm fee = formatted(u"#0.00");
    const Col code = fixed("CPT");
    const Col modifier = fixed("Mod");
    const Col description = fixed("Desc", "Description");
    const Col work = amount(Col("WORKZ", {}, "Work RVU"));
    const Col malpractice = amount(Col("MRVU", {}, "Mal Practice RVU"));
    const Col nonFacilityFee = amount(Col("NPART", "QNPART", "Non Facility Par Fee"), fee);
    const Col facilityFee = amount(Col("FPART", "QFPART", "Facility Par Fee"), fee);

    switch (layout) {
    case NonFacilityFee:
        return {code, modifier, fixed("GLOBAL", "GFP"), description, nonFacilityFee};
    case NonFacilityFeeWithRvus:
        return {code,
                modifier,
                description,
                work,
                amount(Col("NFTPERVU", {}, "Practice Non Facility RVU")),
                malpractice,
                amount(Col("NFTTOTAL", {}, "Non Facility Total RVUs ")),
                nonFacilityFee,
                fixed("GLOBAL", "GFP").bare()};
    case FacilityFee:
        return {code, modifier, description, facilityFee};
    case FacilityFeeWithRvus:
        return {code,
                modifier,
                description,
                work,
                amount(Col("FTPERVU", {}, "Practice Facility RVU")),
                malpractice,
                amount(Col("FTTOTAL", {}, "Facility Total RVUs")),
                facilityFee,
                fixed("GLOBAL", "GFP").bare()};
    case Schedules:
    case SchedulesAndFrequencies:
        break;
    }
    return ExportColumns{code, modifier, description} + scheduleColumns(state, kind) +
           (layout == SchedulesAndFrequencies ? frequencyColumns(state, kind) : ExportColumns());
}

} // namespace

void exportPredefined(const AppState& state, Predefined layout, Codes codes, ExportJob& job)
{
    writeLayout(state,
                {.rows = codesOf(state.listing(CodeSetId::RBRVS), codes),
                 .columns = columnsOf(state, layout, job.kind),
                 .text = {.namesLine = true,
                          .captionsLine = layout != SchedulesAndFrequencies,
                          .emptyLastHeading = layout == NonFacilityFee || layout == FacilityFee,
                          .trailingComma = false},
                 .accessTable = "Predefined Export",
                 .workbookTemplate = QString("exportpre%1.xls").arg(static_cast<int>(layout) + 1)},
                job);
}

} // namespace velumo
