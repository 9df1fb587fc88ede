/*
 * Keeps a code box, a fee box, a fee list and a scroll bar in step with the shared RBRVS records
 * and the stored setting VelumoCOL. The list and the bar change only that shared state; its
 * signals then lead back to listFees() and showPosition(), the same way as for changes made in
 * other windows. Typing goes through lookUp(), which sets lookingUp_ so that showPosition() leaves
 * the code box alone.
 */
#include "analysis/quick_view.h"

#include "app/captions.h"
#include "app/product.h"
#include "db/code_lookup.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace velumo {
namespace {

/// A box in large type with room for the sample.
QLineEdit* largeBox(const QString& name, const QString& sample)
{
    auto* box = named<QLineEdit>(name);
    QFont font = box->font();
    // QFont::pointSizeF() gives -1 for a font sized in pixels, so the size is taken from
    // QFontInfo.
    font.setPointSizeF(QFontInfo(font).pointSizeF() * 1.6);
    font.setBold(true);
    box->setFont(font);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(sample + "00"));
    return box;
}

} // namespace

frmVelumoView::frmVelumoView(const Desktop& desktop)
    : Window(desktop, quickViewWindow, productName),
      codes_(state_.records(CodeSetId::RBRVS)),
      code_(largeBox(element("Text1", 0), "W00000 WW")),
      fee_(largeBox(element("Text1", 1), "$000000.00")),
      feeList_(named<QComboBox>("velumolist")),
      scrollBar_(named<QScrollBar>("velumoscroll", Qt::Horizontal))
{
    // With a parent it would be minimised along with that.
    setParent(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);

    fee_->setReadOnly(true);
    fee_->setAlignment(Qt::AlignRight);
    feeList_->setMaxVisibleItems(static_cast<int>(allFees.size()) + userColumnCount);
    scrollBar_->setFocusPolicy(Qt::StrongFocus);
    setFixedLayout(column({row({code_, fee_}), feeList_, scrollBar_}));

    listFees();
    showPosition();
    code_->selectAll();
    followState();

    on(code_, &QLineEdit::textEdited, [this](const QString& typed) { lookUp(typed); });
    on(code_, &QLineEdit::returnPressed, [this] {
        showPosition();
        code_->selectAll();
    });
    // activated comes only from the user's choice, so rebuilding the list in listFees() stores
    // nothing.
    on(feeList_, &QComboBox::activated, [this] {
        state_.setSessionSettings({{"VelumoCOL", feeList_->currentData().toInt()}});
    });
    on(scrollBar_, &QScrollBar::valueChanged, [this](int row) { codes_.setPosition(row); });
}

void frmVelumoView::followState()
{
    on(&codes_, &RecordView::repositioned, [this] { showPosition(); });
    on(&codes_, &RecordView::valuesChanged, [this] { showPosition(); });
    for (const auto signal : {&AppState::sessionSettingsChanged, &AppState::refreshed}) {
        on(&state_, signal, [this] {
            listFees();
            showPosition();
        });
    }
}

void frmVelumoView::listFees()
{
    feeList_->clear();
    for (const FeeChoice& choice : feeChoices(state_))
        feeList_->addItem(choice.title, choice.field);
    feeList_->setCurrentIndex(
        feeList_->findData(static_cast<int>(state_.sessionSetting("VelumoCOL").integer())));
}

void frmVelumoView::showPosition()
{
    // Lowering the maximum clamps the bar's value, and the resulting valueChanged would move the
    // records.
    const QSignalBlocker ownChange(scrollBar_);
    const int last = std::max(codes_.count() - 1, 0);
    scrollBar_->setMaximum(last);
    // With tagged codes only, a page step spans the whole list and lands on an end; otherwise it
    // is one row.
    scrollBar_->setPageStep(state_.taggedOnly() ? last : 1);
    scrollBar_->setValue(codes_.position());
    if (!lookingUp_)
        code_->setText((codes_.value("CPT").text() + ' ' + codes_.value("MOD").text()).simplified());
    showFee();
}

void frmVelumoView::showFee()
{
    fee_->setText(quickFeeText(state_));
}

/// Reads a code as the main window's code box does. Beside a text that is no code there is no fee.
void frmVelumoView::lookUp(const QString& typed)
{
    const QScopedValueRollback typing(lookingUp_, true);
    // showFee() is called even if a move has already led to it: a failed lookup clears the fee,
    // and typing back to the current code need not move the records.
    if (LocateCode(codes_, CodeSetId::RBRVS, readCode(typed).toUpper()))
        showFee();
    else
        fee_->clear();
}

} // namespace velumo
