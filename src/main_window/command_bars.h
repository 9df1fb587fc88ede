// Builds the menu bar and the toolbar from their tables, keeps them in step with the view, and carries
// their commands out.
#pragma once

#include "main_window/commands.h"

class QMainWindow;

namespace velumo {

class CommandBars : public QObject {
public:
    CommandBars(const Desktop& desktop, QMainWindow& window);

    /// From now on the session's export item bears the current session's name.
    void nameSession();

private:
    void addMenuItems(QWidget& menu, const std::vector<MenuItem>& items);
    void addToolbar();
    void followState();

    void run(const Command& command);
    void runOwn(OwnCommand command);
    void toggleTagged();
    void clearAllTags();
    void OpenFedRegPdf();

    const Desktop desktop_;
    AppState& state_;
    QMainWindow& window_;
    std::vector<std::pair<QAction*, Scope>> menuActions_;
    std::vector<QAction*> toolActions_;
    bool namesSession_ = false;
};

} // namespace velumo
