// A grid of codes in the main window: the mouse tags a code, and the keyboard edits the user's columns.
#pragma once

#include "ui/data_grid.h"

namespace velumo {

class CodeGrid : public DataGrid {
public:
    CodeGrid(const QString& name, RecordView& records, Prompts& prompts);

    /// How many rows are in sight.
    int pageRows() const;

    /// Typing never moves the row; codes are looked up in the code box.
    void keyboardSearch(const QString& /*search*/) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void toggleTag();

    Prompts& prompts_;
};

} // namespace velumo
