/*
 * Turns view changes and record moves into the one signal moved(). While a view is changing,
 * switching_ holds back the signals of the record views; enterView then puts the RBRVS records
 * back on the saved code and announces the result once through follow.
 */
#include "main_window/current_code.h"

#include "db/code_lookup.h"

#include <QScopeGuard>

namespace velumo {

CurrentCode::CurrentCode(const Desktop& desktop, QObject* parent) : QObject(parent), state_(desktop.state)
{
    connectGuarded(desktop.prompts, &state_, &AppState::viewLeaving, this, [this] { switching_ = true; });
    connectGuarded(desktop.prompts, &state_, &AppState::viewChanged, this, [this] { enterView(); });
    for (const CodeSetId id : allCodeSets) {
        connectGuarded(desktop.prompts, &state_.records(id), &RecordView::repositioned, this, [this, id] {
            if (switching_ || id != codeSetOf(state_.view()))
                return;
            saveCode();
            follow();
        });
    }
    saveCode();
}

/// Only a move counts, so passing through an OPPS view that lacks the code does not lose it.
void CurrentCode::saveCode()
{
    if (codeSetOf(state_.view()) == CodeSetId::RBRVS && state_.currentRecords().count() > 0)
        strSavedCodeRBRVS = displayCode(state_.currentRecords(), CodeSetId::RBRVS);
}

void CurrentCode::enterView()
{
    {
        // Reset when this block ends, even by an exception, so the moves made by LocateCode stay
        // silent and follow runs with the signals heard again.
        const auto done = qScopeGuard([this] { switching_ = false; });
        LocateCode(state_.records(CodeSetId::RBRVS), CodeSetId::RBRVS, strSavedCodeRBRVS);
    }
    follow();
}

void CurrentCode::follow()
{
    const View view = state_.view();
    // This search may move the RBRVS records, but the handler above ignores them in these views,
    // so moved() is not emitted twice.
    if (view == View::LabFees || view == View::JCodes || view == View::ASC)
        state_.records(CodeSetId::RBRVS).findFirst(holdsCode("CPT", state_.currentCode()));
    Q_EMIT moved();
}

} // namespace velumo
