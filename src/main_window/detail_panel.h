// What stands below the grid: the current code's indicators, its description and notes, and its NCCI edits.
#pragma once

#include "main_window/current_code.h"
#include "main_window/detail_frame.h"

class QListWidget;
class QPlainTextEdit;

namespace velumo {

class DetailPanel : public MainPanel {
    Q_OBJECT

public:
    DetailPanel(const Desktop& desktop, const CurrentCode& current);
    ~DetailPanel() override;
    Q_DISABLE_COPY_MOVE(DetailPanel)

    void commitInput() override;

Q_SIGNALS:
    void gridWanted();

private:
    void arrange();
    void showCode();
    void showTexts(bool inSession);
    void showEdits();

    RecordView& codes_;
    DetailFrame* indicators_;
    QPlainTextEdit* description_;
    QPlainTextEdit* notes_;
    QPlainTextEdit* drugDescription_;
    QPlainTextEdit* drugNotes_;
    QListWidget* edits_;
    QWidget* texts_;
    QWidget* drugTexts_;
    QWidget* editsColumn_;
    /// The row whose notes are shown: the view may have moved on before they are stored.
    QString notesTable_;
    Sql notesRow_;
};

} // namespace velumo
