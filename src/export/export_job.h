// What the export run hands to the code that writes the file.
#pragma once

#include "app/progress.h"

#include <QString>

namespace velumo {

enum class FileKind { Text, Access, Excel };

/// How far a run has come. Each export has its own words for a failure at each stage.
enum class ExportStage {
    Choosing,  ///< Reading or advancing the counter for the choice of a file.
    Cancelled, ///< The user chose no file.
    Naming,    ///< The name's extension is none that the export writes.
    Creating,  ///< Finding the template and starting the file.
    Attaching, ///< Reading the template.
    Captions,  ///< Making column names of the user's captions.
    Writing,
};

struct ExportJob {
    QString path;
    FileKind kind;
    Progress& progress;
    ExportStage stage = ExportStage::Creating; ///< The writer moves it on.
};

} // namespace velumo
