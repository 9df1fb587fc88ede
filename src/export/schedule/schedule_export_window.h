// The Ellegence and WLT wizards: the choice of one of the session's five schedules.
#pragma once

#include "export/export_run.h"

class QButtonGroup;

namespace velumo {

struct ScheduleExport {
    QString window;
    QString caption;
    ExportRules rules;
    void (*write)(const AppState& state, int schedule, ExportJob& job);
};

ScheduleExport frmExportELIG();
ScheduleExport frmExportWLT();

class ScheduleExportWindow : public Window {
public:
    ScheduleExportWindow(const Desktop& desktop, ScheduleExport system);

private:
    void showCaptions();
    void Create_Table();

    const ScheduleExport system_;
    QButtonGroup* schedules_;
};

} // namespace velumo
