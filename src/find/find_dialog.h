// The find dialog. Each code set has its own instance, which stays with that set whatever view is shown.
#pragma once

#include "find/find_engine.h"
#include "ui/search_controls.h"
#include "ui/window.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <memory>

namespace velumo {

/// What outlives a find dialog, and is the same for all of them.
struct FindState {
    /// A search has just been carried into another set, so the next one to run out of matches ends quietly.
    bool blnTableSwitched = false;
};

/// "frmSearch", "frmSearchDME"...
QString findDialogName(CodeSetId set);

class frmSearch : public Window {
public:
    frmSearch(const Desktop& desktop, CodeSetId set, std::shared_ptr<FindState> shared);

private:
    QGroupBox* scopeFrame();
    void setTabSequence(QPushButton* close);

    void restart();
    void findNext();
    bool search(FindDirection onward);
    bool moveToMatch(CodeSetId set, const FindRequest& request);
    bool offerOtherSets(const FindRequest& request);
    void switchSet(const std::vector<CodeSetId>& foundInTables, const QString& text);

    const CodeSetId set_;
    const std::shared_ptr<FindState> shared_;

    HistoryBox* text_;
    ExclusionBox* exclusion_;
    QPushButton* find_;
    QPushButton* previous_;
    QRadioButton* fromTop_;
    QRadioButton* fromCurrent_;
    QButtonGroup scopes_; ///< An option's id is its `FindScope`.
};

} // namespace velumo
