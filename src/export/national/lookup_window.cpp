#include "export/national/lookup_window.h"

#include "export/national/national_exports.h"

namespace velumo {

LookupExport frmExportWiz2()
{
    ExportRules rules = nationalRules();
    rules.fixedName = "RBRVS_Lookup.mdb";
    return {"frmExportWiz2", " National Export Wizard", {}, rules, exportByCode};
}

LookupExport frmExportWiz3()
{
    NationalNotes notes;
    notes.purpose.replace("(MDB)", "(in PF format)");
    notes.warning.replace("table and", "table, cause data loss, and");
    ExportRules rules = nationalRules();
    rules.fixedName = "RBRVS_FA_NF_Fee_By_Loc_Carrier.mdb";
    rules.report = [](const ExportFailure& failure) { return QStringList{failure.reason}; };
    return {"frmExportWiz3", "National Export Wizard", notes, rules, exportByLocality};
}

LookupWindow::LookupWindow(const Desktop& desktop, LookupExport lookup)
    : Window(desktop, lookup.window, lookup.caption), lookup_(std::move(lookup))
{
    setFixedLayout(column({notesFrame("Frame1", lookup_.notes),
                           row({gap, button("Command1", "Create", [this] { Create_Table(); }), gap})}));
}

void LookupWindow::Create_Table()
{
    runExport(desktop_, *this, lookup_.rules, [this](ExportJob& job) { lookup_.write(state_, job); });
}

} // namespace velumo
