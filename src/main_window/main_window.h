// The main window. It lays its panels out and looks after the window as a whole; each panel follows the
// shared state by itself.
#pragma once

#include "ui/window.h"

#include <QMainWindow>

class QStackedWidget;

namespace velumo {

class CodeEntry;
class CurrentCode;
class GridStack;
class SelectorPanel;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    /// The state must have begun. The window becomes the parent of all that the registry opens.
    explicit frmMain(const Desktop& desktop);

    /// Tells the user if the national data is too old to be used.
    void checkDataDate();

Q_SIGNALS:
    /// Every window has been closed; the program is to end.
    void ended();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addPanels();
    void addSelectors(const CurrentCode& current);
    void addStatusLine();
    void showSelector();
    void applyColours();
    void focusGrid();
    void returnFrom(const QString& window);

    template <typename Sender, typename Signal, typename Handler>
    void on(Sender* sender, Signal signal, Handler handler)
    {
        connectGuarded(desktop_.prompts, sender, signal, this, handler);
    }

    const Desktop desktop_;
    AppState& state_;
    QStackedWidget* selectorPlace_;
    std::vector<SelectorPanel*> selectors_;
    GridStack* grids_ = nullptr;
    CodeEntry* entry_ = nullptr;
};

} // namespace velumo
