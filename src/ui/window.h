// The base of every window but the main one: it reaches the shared state, and no error escapes its handlers.
#pragma once

#include "app/app_state.h"
#include "ui/controls.h"
#include "ui/prompts.h"

#include <QDialog>
#include <QPushButton>

namespace velumo {

class WindowRegistry;

/// What a window works with.
struct Desktop {
    AppState& state;
    Prompts& prompts;
    WindowRegistry& windows;
};

/// Connects a signal so that what the handler throws is told to the user; an exception must never travel
/// through Qt. The handler takes all of the signal's arguments or none. `run` runs it.
template <typename Sender, typename Signal, typename Handler, typename Run>
void connectThrough(Run run, Sender* sender, Signal signal, QObject* receiver, Handler handler)
{
    QObject::connect(sender, signal, receiver,
                     [run, handler]([[maybe_unused]] const auto&... arguments) -> void {
                         run([&] {
                             if constexpr (std::is_invocable_v<Handler>)
                                 handler();
                             else
                                 handler(arguments...);
                         });
                     });
}

/// The same for receivers that are no Window.
template <typename Sender, typename Signal, typename Handler>
void connectGuarded(Prompts& prompts, Sender* sender, Signal signal, QObject* receiver, Handler handler)
{
    connectThrough([&prompts](const auto& action) { prompts.attempt(action); }, sender, signal, receiver,
                   handler);
}

class Window : public QDialog {
    Q_OBJECT

public:
    /// Without a parent it belongs to the main window.
    Window(const Desktop& desktop, const QString& name, const QString& caption, QWidget* parent = nullptr);

    /// A window that has the keyboard when it is hidden hands it to the window that it belongs to.
    void setVisible(bool visible) override;

    /// Has a closed window deleted as soon as none of its handlers is running.
    void retire();
    /// The window is open and is asked for again. One that can turn into that variant does, and gives true.
    virtual bool reopenAs(int /*variant*/) { return false; }

protected:
    /// Connects a signal to a handler of this window, through attempt().
    template <typename Sender, typename Signal, typename Handler>
    void on(Sender* sender, Signal signal, Handler handler)
    {
        connectThrough([this](const auto& action) { attempt(action); }, sender, signal, this, handler);
    }

    /// Runs an action of this window. When it throws, tells the reason and gives false.
    bool attempt(const std::function<void()>& action);
    /// Tells why an entry is refused, and gives the focus to its control.
    void refuse(const Message& reason, QWidget* control);

    /// Enter presses a button only when it has the focus, unless it is made the default one.
    QPushButton* button(const QString& name, const QString& caption, std::function<void()> handler);
    /// A button that opens a page of the main help book.
    QPushButton* helpButton(const QString& name, const QString& caption, int context);

    /// Sets the layout of a window that is always just as large as its content.
    void setFixedLayout(QLayout* content);
    void closeQuickView();

    void keyPressEvent(QKeyEvent* event) override;
    /// A window that grows while it is shown, as its lists fill, is kept within its screen.
    void resizeEvent(QResizeEvent* event) override;

    const Desktop desktop_;
    AppState& state_;
    Prompts& prompts_;
    WindowRegistry& windows_;

private:
    int runningHandlers_ = 0;
    bool retired_ = false;
};

} // namespace velumo
