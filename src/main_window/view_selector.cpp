#include "main_window/view_selector.h"

#include "main_window/commands.h"

#include <QComboBox>
#include <QFormLayout>

namespace velumo {

ViewSelector::ViewSelector(const Desktop& desktop)
    : MainPanel(desktop), views_(named<QComboBox>("cmboCurrentView")), sessions_(named<QComboBox>("Combo1"))
{
    for (const View view : allViews)
        views_->addItem(viewTitle(view));
    sessions_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    sessions_->setMinimumWidth(pixels(2700));
    auto* form = new QFormLayout;
    form->addRow("&View:", views_);
    form->addRow("Sessi&on:", sessions_);
    setContent(row({frame("Frame1", "Current View", form)}));

    on(views_, &QComboBox::activated, [this](int entry) { pickView(entry); });
    on(sessions_, &QComboBox::activated, [this](int entry) { pickSession(entry); });
    on(&state_, &AppState::viewChanged, [this] { showView(); });
    for (const auto signal : {&AppState::sessionListChanged, &AppState::refreshed})
        on(&state_, signal, [this] { fillSessions(); });
    showView();
    fillSessions();
}

void ViewSelector::pickView(int entry)
{
    prompts_.attempt([&] { state_.setView(allViews.at(entry)); });
    showView();
}

void ViewSelector::pickSession(int entry)
{
    const QString name = sessions_->itemText(entry);
    const QString current = state_.session().strCurSession;
    // The list names the current session until another one has been loaded.
    sessions_->setCurrentIndex(sessions_->findText(current));
    commitAllInput(*window());
    if (entry == 0)
        return windows_.open({newSessionWindow});

    if (name != current) {
        state_.switchSession(name);
        if (state_.taggedOnly() && state_.currentRecords().count() == 0)
            prompts_.tell(noTaggedCodes);
    }
    Q_EMIT sessionPicked();
}

void ViewSelector::showView()
{
    views_->setCurrentIndex(static_cast<int>(state_.view()));
    sessions_->setEnabled(state_.view() == View::RBRVS);
}

void ViewSelector::fillSessions()
{
    sessions_->clear();
    sessions_->addItem("< - Make New Session - >");
    sessions_->addItems(sessionNames(state_.dbMain()));
    sessions_->setCurrentIndex(sessions_->findText(state_.session().strCurSession));
}

} // namespace velumo
