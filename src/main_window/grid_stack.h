// The six grids in one place, with the scroll bar that they share. Only the current view's grid is shown.
#pragma once

#include "main_window/code_grid.h"
#include "main_window/main_panel.h"
#include "main_window/record_scroll_bar.h"

class QStackedWidget;

namespace velumo {

class GridStack : public MainPanel {
public:
    explicit GridStack(const Desktop& desktop);

    CodeGrid& grid(CodeSetId id) const { return *grids_[static_cast<size_t>(id)]; }
    CodeGrid& shown() const { return grid(codeSetOf(state_.view())); }

    void commitInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showView();
    void Recolumnize(bool justEntered);

    std::array<CodeGrid*, allCodeSets.size()> grids_{};
    QStackedWidget* stack_;
    RecordScrollBar* scrollBar_;
};

} // namespace velumo
