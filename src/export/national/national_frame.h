// What the four national export windows have in common: their notes and the rules of their run.
#pragma once

#include "export/export_run.h"

namespace velumo {

inline constexpr const char* exportSuccessful = "Export Successful";

struct NationalNotes {
    QString purpose = "Note: The National Export Wizard allows the user to create a single MS Access "
                      "Database (MDB) for all "
                      "codes and all  localities.  For locality specific exports select  File - Export.  ";
    QString warning =
        "Note: The National Export Wizard may take up to 10 minutes on a slower computer. Do not stop/kill "
        "this process once initiated. Doing so may corrupt your main rbrvs.mdb Access table and require a "
        "reinstallation.";
    QColor warningColour{192, 0, 0};
    bool warningInItalics = false;
};

QGroupBox* notesFrame(const QString& name, const NationalNotes& notes);

/// The rules of a run, but for how its file is named.
ExportRules nationalRules();

} // namespace velumo
