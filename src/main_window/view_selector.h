// The two lists that say what the grid shows: the view and the session.
#pragma once

#include "main_window/main_panel.h"

class QComboBox;

namespace velumo {

class ViewSelector : public MainPanel {
    Q_OBJECT

public:
    explicit ViewSelector(const Desktop& desktop);

Q_SIGNALS:
    void sessionPicked();

private:
    void pickView(int entry);
    void pickSession(int entry);
    void showView();
    void fillSessions();

    QComboBox* views_;
    QComboBox* sessions_;
};

} // namespace velumo
