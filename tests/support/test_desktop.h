// The shared state and window registry of a program that runs on a scratch folder, without a main window.
#pragma once

#include "support/scripted_prompts.h"
#include "support/testing.h"
#include "ui/window_registry.h"

namespace velumo {

/// Starts from a copy of a new database, by default the sample, set up with "My Session" at national values.
/// A fixture derives from it and from testing::Test.
class TestDesktop {
public:
    explicit TestDesktop(const QString& newStore = {});

    /// Opens a window modeless and fresh, and gives it the focus.
    Window& open(const QString& name, int variant = 0);
    /// A column of the current session's row for a code.
    Value cell(const QString& codemod, const QString& column);
    void setCells(const QString& codemod, const Assignments& values);

    ScratchFolder home;
    ScriptedPrompts prompts;
    AppState state;
    Database& db = state.dbMain();
    WindowRegistry windows{state, prompts};
};

} // namespace velumo
