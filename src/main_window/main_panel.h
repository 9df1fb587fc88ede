// The base of the main window's panels: it reaches the shared state, and no error escapes its handlers.
#pragma once

#include "ui/window_registry.h"

class QLineEdit;

namespace velumo {

class MainPanel : public QWidget {
    Q_OBJECT

public:
    explicit MainPanel(const Desktop& desktop);

    /// Stores what the user has typed into this panel and not yet confirmed.
    virtual void commitInput() {}

protected:
    template <typename Sender, typename Signal, typename Handler>
    void on(Sender* sender, Signal signal, Handler handler)
    {
        connectGuarded(prompts_, sender, signal, this, handler);
    }

    /// Like a menu command, a button first has all typed input stored.
    QPushButton* button(const QString& name, const QString& caption, std::function<void()> handler);
    QPushButton* helpButton(const QString& name, int context, const QString& caption = "Help");
    /// Sets a layout without margins.
    void setContent(QLayout* content);

    AppState& state_;
    Prompts& prompts_;
    WindowRegistry& windows_;
};

/// Has every panel of a window store its typed input. Menus and the toolbar take no focus, so nothing else
/// would.
void commitAllInput(const QWidget& window);

/// A box that only shows a value, wide enough for the sample text.
QLineEdit* valueBox(const QString& name, const QString& sample, const QFont& font = {});

/// The bold type of the code box and the quick fee.
QFont largeFont();

inline constexpr const char* noTaggedCodes = "There are no tagged codes.";

} // namespace velumo
