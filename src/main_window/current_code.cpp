#include "main_window/current_code.h"

#include "main_window/code_lookup.h"

#include <QScopeGuard>

namespace velumo {

CurrentCode::CurrentCode(const Desktop& desktop, QObject* parent) : QObject(parent), state_(desktop.state)
{
    connectGuarded(desktop.prompts, &state_, &AppState::viewLeaving, this, [this] { leaveView(); });
    connectGuarded(desktop.prompts, &state_, &AppState::viewChanged, this, [this] { enterView(); });
    for (const CodeSetId id : allCodeSets) {
        connectGuarded(desktop.prompts, &state_.records(id), &RecordView::repositioned, this, [this, id] {
            if (!switching_ && id == codeSetOf(state_.view()))
                follow();
        });
    }
}

void CurrentCode::leaveView()
{
    switching_ = true;
    if (codeSetOf(state_.view()) == CodeSetId::RBRVS && state_.currentRecords().count() > 0)
        strSavedCodeRBRVS = displayCode(state_.currentRecords(), CodeSetId::RBRVS);
}

void CurrentCode::enterView()
{
    {
        const auto done = qScopeGuard([this] { switching_ = false; });
        if (codeSetOf(state_.view()) == CodeSetId::RBRVS)
            LocateCode(state_.currentRecords(), CodeSetId::RBRVS, strSavedCodeRBRVS);
    }
    follow();
}

void CurrentCode::follow()
{
    const View view = state_.view();
    if (view == View::LabFees || view == View::JCodes || view == View::ASC)
        state_.records(CodeSetId::RBRVS).findFirst(holdsCode("CPT", state_.currentCode()));
    Q_EMIT moved();
}

} // namespace velumo
