// The code box with its two buttons and the recent codes. It looks up what the user types, and otherwise
// shows the code on which the view stands.
#pragma once

#include "main_window/code_box.h"
#include "main_window/current_code.h"
#include "main_window/grid_stack.h"
#include "main_window/recent_codes.h"

namespace velumo {

class CodeEntry : public MainPanel {
    Q_OBJECT

public:
    CodeEntry(const Desktop& desktop, const CurrentCode& current, const GridStack& grids);

Q_SIGNALS:
    /// The user has begun or finished choosing among the recent codes.
    void choosingRecent(bool choosing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectBox();
    void connectRecentCodes();

    CodeSetId shownSet() const { return codeSetOf(state_.view()); }
    QString shownCode() const;
    /// Moves the view to a code and shows it, with the caret behind it.
    bool goTo(const QString& text);
    void showCode();
    void focusBox();

    void lookUpTyping();
    void lookUpRbrvsTyping();
    void lookUpCompanionTyping();
    void refuseTyping();
    void refillEmptied();
    void confirm();
    void locate();
    void leave();
    /// Takes what was typed as the focus goes to the grid; a code that is not found keeps the focus here.
    bool acceptEntry();

    void chooseRecent();
    void closeRecent();

    const GridStack& grids_;
    CodeBox* box_;
    RecentCodes* recent_;
    QPushButton* locate_;
    QPushButton* find_;
    QStackedWidget* buttons_;
    QString strExchangeCodeRBRVS; ///< The code last confirmed with Enter.
    bool droppingClick_ = false;
};

} // namespace velumo
