// The window from which all sessions are backed up or restored.
#pragma once

#include "app/progress.h"
#include "ui/window.h"

namespace velumo {

class frmBackup : public Window {
public:
    explicit frmBackup(const Desktop& desktop);

private:
    void backUp();
    void restore();
    /// Runs the work under the progress window. A failure is told, and gives false.
    bool run(const QString& caption, const QString& text, const std::function<void(Progress&)>& work);
};

} // namespace velumo
