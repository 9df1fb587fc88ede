// The dialog that exports one table. As `frmExportOther` it serves seven, and as `frmExportOPPS` one.
#pragma once

#include "export/codes_choice.h"
#include "export/export_run.h"

#include <span>

namespace velumo {

struct TableExport {
    QString caption;
    QString allCaption;
    QString taggedCaption; ///< Empty for a table without tags.
    QString subject;       ///< What the note calls it.
    void (*write)(const AppState& state, Codes codes, ExportJob& job);
    QStringList (*report)(const ExportFailure& failure);
    QString prefix = "velumo";
    QString excelAdvice = "For Microsoft Excel spreadsheets use the CSV format.";
    bool startsWithAll = false; ///< Even in a dialog that is already open.
};

/// DMEPOS, Lab Fees, J-Codes, ASC, DRG, localities and ZIP codes.
std::span<const TableExport> frmExportOther();
std::span<const TableExport> frmExportOPPS();

class TableExportWindow : public Window {
public:
    /// The variant is a position in the tables.
    TableExportWindow(const Desktop& desktop, const QString& name, std::span<const TableExport> tables,
                      int variant);

    bool reopenAs(int variant) override;

private:
    void showTable(int variant);
    void exportTable();

    const std::span<const TableExport> tables_;
    const TableExport* table_ = nullptr;
    CodesChoice codes_;
    QLabel* note_;
};

} // namespace velumo
