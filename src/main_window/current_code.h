// Tells the panels, once for each move, that the view stands on another code. It also keeps the main
// records where they belong: on the same code behind a companion view, and back on their own afterwards.
#pragma once

#include "ui/window.h"

namespace velumo {

class CurrentCode : public QObject {
    Q_OBJECT

public:
    CurrentCode(const Desktop& desktop, QObject* parent);

Q_SIGNALS:
    void moved();

private:
    void leaveView();
    void enterView();
    void follow();

    AppState& state_;
    QString strSavedCodeRBRVS; ///< One for both RBRVS views.
    bool switching_ = false;
};

} // namespace velumo
