#include "tagging/tag_window_traits.h"

namespace velumo {

const TagWindowTraits& tagWindowTraits(CodeSetId set)
{
    static const QStringList hcpcsColumns{"HCPCS", "Mod", "Description"};
    static const std::array<TagWindowTraits, allCodeSets.size()> traits{{
        {.previewCaption = "Tagging preview for RBRVS Table",
         .columnCaptions = {"CODE", "MOD", "Desc"},
         .clearedPlace = "main screen",
         .descriptionOption = "&Description Contains",
         .reportsSuccess = true},
        {.previewCaption = "Tagging preview for DMEPOS Table",
         .columnCaptions = hcpcsColumns,
         .clearedPlace = "DME grid on the main screen"},
        {.previewCaption = "Tag Preview for Lab Codes",
         .columnCaptions = hcpcsColumns,
         .clearedPlace = "Lab Code grid on the main screen",
         .rangeStartsAfresh = true},
        {.previewCaption = "Tagging preview for J Code Table",
         .columnCaptions = hcpcsColumns,
         .clearedPlace = "J-Code grid on the main screen",
         .rangeWord = "to",
         .countLabelName = "JCDel3",
         .questionLabelName = "JCDel4"},
        {.previewCaption = "Tag Preview for ASC Codes",
         .columnCaptions = {"CODE", "DESC"},
         .clearedPlace = "ASC Code grid on the main screen"},
        {.previewCaption = "Tag Preview for DRG Codes",
         .columnCaptions = {"DRG", "DESC"},
         .clearedPlace = "DRG Code grid on the main screen"},
    }};
    return traits[static_cast<size_t>(set)];
}

QString tagWindowName(CodeSetId set)
{
    return "frmTag" + codeSet(set).table;
}

} // namespace velumo
