#include "export/national/national_frame.h"

namespace velumo {
namespace {

constexpr int noteTwips = 4215;

QStringList reportNational(const ExportFailure& failure)
{
    if (failure.stage == ExportStage::Choosing)
        return {numberedFailureText(failure)};
    return {"Error exporting to the path and filename selected", failure.reason};
}

QLabel* warningNote(const NationalNotes& notes)
{
    QLabel* note = paragraph(notes.warning, noteTwips, "Label2");
    QPalette colours = note->palette();
    colours.setColor(QPalette::WindowText, notes.warningColour);
    note->setPalette(colours);
    QFont font = note->font();
    font.setItalic(notes.warningInItalics);
    note->setFont(font);
    return note;
}

} // namespace

QGroupBox* notesFrame(const QString& name, const NationalNotes& notes)
{
    return frame(name, {},
                 column({bold(paragraph(notes.purpose, noteTwips, "Label3")), warningNote(notes), gap}));
}

ExportRules nationalRules()
{
    return {.kinds = {FileKind::Access},
            .overwriteQuestion = "File already exits.  Do you wish to overwrite this file?",
            .showsProgress = true,
            .success = exportSuccessful,
            .report = reportNational};
}

} // namespace velumo
