// The two lookup exports, whose one button writes a file with a fixed name into the program folder.
#pragma once

#include "export/national/national_frame.h"

namespace velumo {

struct LookupExport {
    QString window;
    QString caption;
    NationalNotes notes;
    ExportRules rules;
    void (*write)(const AppState& state, ExportJob& job);
};

/// By code.
LookupExport frmExportWiz2();
/// By locality.
LookupExport frmExportWiz3();

class LookupWindow : public Window {
public:
    LookupWindow(const Desktop& desktop, LookupExport lookup);

private:
    void Create_Table();

    const LookupExport lookup_;
};

} // namespace velumo
