// What tells the six tagging windows apart.
#pragma once

#include "db/code_set.h"

namespace velumo {

struct TagWindowTraits {
    QString previewCaption;
    QStringList columnCaptions; ///< One for each field of the preview.
    QString clearedPlace;       ///< As the warning before clearing names it.
    QString descriptionOption = "&Short Description Contains";
    QString rangeWord = "through";
    QString countLabelName = "Label3";
    QString questionLabelName = "Label4";
    bool rangeStartsAfresh = false; ///< The first code is reset each time the range is chosen.
    bool reportsSuccess = false;    ///< A message follows tagging and clearing.
};

const TagWindowTraits& tagWindowTraits(CodeSetId set);

/// "frmTag", "frmTagDME"...
QString tagWindowName(CodeSetId set);

} // namespace velumo
