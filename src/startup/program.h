// The whole program on one program folder: the start-up sequence and all that it makes.
#pragma once

#include "main_window/main_window.h"
#include "platform/single_copy.h"
#include "ui/window_registry.h"

namespace velumo {

class Program {
public:
    Program(ProgramFolder folder, Prompts& prompts);

    /// Runs the start-up sequence up to the open main window. False when the program is to end instead:
    /// another copy is running, or the user has declined. Throws when the database cannot be used.
    bool start();

    /// These exist once start() has given true.
    const Desktop& desktop() const { return windows_->desktop(); }
    frmMain& mainWindow() const { return *mainWindow_; }

private:
    void openDatabase();
    bool needsSetUp() const;
    void showMainWindow(bool firstRun);
    void askAboutWorkAdjuster();
    void deleteLeftovers() const;

    ProgramFolder folder_;
    Prompts& prompts_;
    SingleCopy singleCopy_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<WindowRegistry> windows_;
    std::unique_ptr<frmMain> mainWindow_;
};

} // namespace velumo
