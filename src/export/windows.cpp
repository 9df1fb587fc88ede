#include "export/windows.h"

#include "export/code_sets/table_export_window.h"
#include "export/national/lookup_window.h"
#include "export/national/wizard_window.h"
#include "export/schedule/schedule_export_window.h"
#include "export/session/session_export_window.h"
#include "ui/window_registry.h"

namespace velumo {
namespace {

void defineTableExport(WindowRegistry& windows, const QString& name, std::span<const TableExport> tables)
{
    windows.define(name, [name, tables](const Desktop& desktop, int variant) {
        return std::make_unique<TableExportWindow>(desktop, name, tables, variant);
    });
}

} // namespace

void defineExportWindows(WindowRegistry& windows)
{
    windows.define<frmExportInfo>("frmExportInfo");
    defineTableExport(windows, "frmExportOther", frmExportOther());
    defineTableExport(windows, "frmExportOPPS", frmExportOPPS());
    for (const ScheduleExport& system : {frmExportELIG(), frmExportWLT()})
        windows.define<ScheduleExportWindow>(system.window, system);
    for (const WizardVariant& wizard : {frmExportWiz(), frmExportWizBeta()})
        windows.define<NationalWizard>(wizard.window, wizard);
    for (const LookupExport& lookup : {frmExportWiz2(), frmExportWiz3()})
        windows.define<LookupWindow>(lookup.window, lookup);
}

} // namespace velumo
