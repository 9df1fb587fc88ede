#include "main_window/quick_fee.h"

#include "app/captions.h"
#include "db/code_lookup.h"
#include "main_window/record_scroll_bar.h"

#include <QComboBox>
#include <QLineEdit>

namespace velumo {

QuickFee::QuickFee(const Desktop& desktop)
    : MainPanel(desktop),
      codes_(state_.records(CodeSetId::RBRVS)),
      fee_(valueBox("Text1(1)", "$000000.00", largeFont())),
      list_(named<QComboBox>("velumolist")),
      float_(button("Command2", "RBRVS Floating Window", [this] { floatWindow(); }))
{
    auto* scrollBar = new RecordScrollBar("velumoscroll", Qt::Horizontal, prompts_);
    scrollBar->drive(codes_);
    scrollBar->setMinimumWidth(pixels(900));
    fee_->setFixedWidth(fee_->minimumWidth());
    fee_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QSizePolicy keepsItsPlace = float_->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    float_->setSizePolicy(keepsItsPlace);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list_->setMaxVisibleItems(static_cast<int>(allFees.size()) + userColumnCount);
    frame_ = frame("FeeFrame", {}, row({fee_, list_, {scrollBar, 1}, float_}));
    setContent(row({frame_}));

    on(list_, &QComboBox::activated, [this] {
        state_.setSessionSettings({{"VelumoCOL", list_->currentData().toInt()}});
    });
    for (const auto signal : {&AppState::refreshed, &AppState::sessionSettingsChanged})
        on(&state_, signal, [this] { fillList(); });
    for (const auto signal : {&RecordView::repositioned, &RecordView::valuesChanged})
        on(&codes_, signal, [this] { showFee(); });
    on(&state_, &AppState::viewChanged,
       [this] { float_->setVisible(codeSetOf(state_.view()) == CodeSetId::RBRVS); });
    fillList();
}

void QuickFee::fillList()
{
    list_->clear();
    for (const FeeChoice& choice : feeChoices(state_))
        list_->addItem(choice.title, choice.field);
    list_->setCurrentIndex(list_->findData(static_cast<int>(state_.sessionSetting("VelumoCOL").integer())));
    showFee();
}

/// The caption names the code, since in a companion view it need not be the one in the code box.
void QuickFee::showFee()
{
    fee_->setText(quickFeeText(state_));
    const QString code = displayCode(codes_, CodeSetId::RBRVS).trimmed();
    frame_->setTitle(code.isEmpty() ? "RBRVS Fee" : "RBRVS Fee of " + withoutShortcut(code));
}

void QuickFee::floatWindow()
{
    prompts_.tell("The main RBRVS Velumo display will now be minimized.  To reopen it click on the active "
                  "RBRVS Velumo item on your task bar.");
    windows_.open({quickViewWindow});
    window()->showMinimized();
}

} // namespace velumo
