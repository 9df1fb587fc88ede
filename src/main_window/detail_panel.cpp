/*
 * Shows the texts, indicators and edits of the code that CurrentCode announces, and stores notes
 * that the user has changed. A move or a change of values leads to showCode, which first commits
 * pending notes and then fills the boxes. showTexts sets the notes together with the table and row
 * they came from, and commitInput writes to that row whatever the view is by then. Which parts are
 * visible is decided in arrange, from the view and the width of the indicator frame.
 */
#include "main_window/detail_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>

namespace velumo {
namespace {

/// Whatever the text, the frame beside it decides how high the panel is.
template <typename Box>
Box* detailBox(const QString& name)
{
    auto* box = named<Box>(name);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    box->setMinimumSize(pixels(900), 2 * box->fontMetrics().height());
    // Keeps the boxes out of the Tab order; the constructor makes an exception for the notes,
    // which can be edited.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QPlainTextEdit* textBox(const QString& name)
{
    auto* box = detailBox<QPlainTextEdit>(name);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    return box;
}

QLayout* captioned(std::initializer_list<std::pair<QLabel*, QWidget*>> boxes)
{
    auto* grid = new QGridLayout;
    int line = 0;
    for (const auto& [caption, box] : boxes) {
        caption->setContentsMargins(0, pixels(60), 0, 0);
        grid->addWidget(caption, line, 0, Qt::AlignTop | Qt::AlignRight);
        grid->addWidget(box, line, 1);
        grid->setRowStretch(line++, 1);
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

// Setting the same text again would lose the cursor position and the undo history, so it is
// skipped. The modified flag is cleared in either case, because commitInput takes it as the sign
// of input by the user.
void showText(QPlainTextEdit& box, const QString& text)
{
    if (text != box.toPlainText())
        box.setPlainText(text);
    box.document()->setModified(false);
}

bool hasDetails(View view)
{
    return view != View::ASC && view != View::DRG;
}

} // namespace

DetailPanel::DetailPanel(const Desktop& desktop, const CurrentCode& current)
    : MainPanel(desktop),
      codes_(state_.records(CodeSetId::RBRVS)),
      indicators_(new DetailFrame(desktop)),
      description_(textBox("txt(0)")),
      notes_(textBox("txt(1)")),
      drugDescription_(textBox("txt(2)")),
      drugNotes_(textBox("txt(3)")),
      edits_(detailBox<QListWidget>("txt4")),
      texts_(panel({}, captioned({{label("Long Desc:", "lbl(10)"), description_},
                                  {label("Notes:", "lbl(11)"), notes_}}))),
      drugTexts_(panel("Frame8", captioned({{label("Short Desc:", "Label9"), drugDescription_},
                                            {label("Notes:", "Label10"), drugNotes_}}))),
      editsColumn_(panel({}, column({label("NCCI Edits:", "Label11"), {edits_, 1}})))
{
    notes_->setFocusPolicy(Qt::StrongFocus);
    edits_->setFlow(QListView::LeftToRight);
    edits_->setWrapping(true);
    edits_->setResizeMode(QListView::Adjust);
    edits_->setGridSize({fontMetrics().horizontalAdvance("G00000") + pixels(90), fontMetrics().height() + 2});
    edits_->setUniformItemSizes(true);
    setContent(row({indicators_, {texts_, 5}, {drugTexts_, 5}, {editsColumn_, 2}}));

    // The frame is narrowed first because arrange reads its width. setWide does not emit toggled,
    // so gridWanted is not sent here.
    on(&state_, &AppState::viewChanged, [this] {
        indicators_->setWide(false);
        arrange();
    });
    on(indicators_, &DetailFrame::toggled, [this] {
        arrange();
        Q_EMIT gridWanted();
    });
    on(&current, &CurrentCode::moved, [this] { showCode(); });
    on(&codes_, &RecordView::valuesChanged, [this] { showCode(); });
    // Notes are stored as soon as the focus leaves their box, without waiting for the next move.
    on(qApp, &QApplication::focusChanged, [this](const QWidget* from, const QWidget* /*to*/) {
        if (from == notes_)
            commitInput();
    });
    arrange();
    showCode();
}

// The boxes hand the focus on as they are destroyed, after this panel's own part is gone.
DetailPanel::~DetailPanel()
{
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void DetailPanel::commitInput()
{
    if (!notes_->document()->isModified())
        return;
    // Cleared before the row is written: if the refresh below emits valuesChanged, showCode calls
    // this method again, and it must then find nothing left to store.
    notes_->document()->setModified(false);
    const QString text = notes_->toPlainText();
    // Notes that were emptied are stored as a null value, not as an empty text.
    state_.dbMain().update(notesTable_, {{"Notes", text.isEmpty() ? Value() : text}}, notesRow_);
    codes_.refresh();
}

void DetailPanel::arrange()
{
    const View view = state_.view();
    const bool narrow = !indicators_->isWide();
    // Narrow, the frame gets no stretch and leaves the spare width to the texts and edits. Wide,
    // it has 15 against the 5 of the texts, which stay visible beside it in the OPPS view: three
    // quarters to one.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(indicators_, narrow ? 0 : 15);
    // A DMEPOS code has its description and notes only.
    indicators_->setHidden(view == View::DMEPOS);
    // Narrow, the J codes show their own pair of boxes and the other views the common one. Wide,
    // only the OPPS view keeps its texts.
    texts_->setVisible(view == View::OPPS || (narrow && view != View::JCodes));
    drugTexts_->setVisible(narrow && view == View::JCodes);
    editsColumn_->setVisible(narrow && view != View::DMEPOS);
    setHidden(!hasDetails(view));
}

void DetailPanel::showCode()
{
    // Must come first: the box still holds the notes of the previous row, and showTexts replaces
    // both the text and the row.
    commitInput();
    if (!hasDetails(state_.view()))
        return;
    // The main records may stand on another code when the view's code is not in the session; their
    // values must not be shown for it then.
    const bool inSession = codes_.count() > 0 && codes_.value("CPT").text().trimmed() == state_.currentCode();
    indicators_->showCode(inSession);
    showTexts(inSession);
    showEdits();
}

void DetailPanel::showTexts(bool inSession)
{
    const RecordView& shown = state_.currentRecords();
    // These two boxes are read-only, so the notes box and its stored row can stay as they are.
    if (state_.view() == View::JCodes) {
        showText(*drugDescription_, shown.value("Description").text());
        showText(*drugNotes_, shown.value("notes").text());
        return;
    }
    // The shown row's own description, also for a Lab code that the session lacks.
    const Value description = shown.value(state_.view() == View::LabFees ? "LongDescription" : "LDESC");
    // A row without a description says so, while a view with no row at all leaves the box empty.
    const bool missing = shown.count() > 0 && description.isNull();
    showText(*description_, missing ? "Not Available" : description.text());

    // The notes are those of the code's row in the session. The main records stand on it in the other views,
    // but not in the DMEPOS view, which leaves them where they were.
    Value key;
    Value notes;
    if (state_.view() == View::DMEPOS && shown.count() > 0) {
        const std::optional<Record> row =
            state_.dbMain().record(codes_.listing()
                                       .only({"CODEMOD", "NOTES"})
                                       .narrowed(holdsCode("CPT", state_.currentCode()))
                                       .select());
        if (row) {
            key = (*row)["CODEMOD"];
            notes = (*row)["NOTES"];
        }
    } else if (inSession) {
        key = codes_.value("CODEMOD");
        notes = codes_.value("NOTES");
    }
    showText(*notes_, notes.text());
    // Without a key there is no row to write to. The box is then read-only, so no input can arise
    // that commitInput would have to store.
    notes_->setReadOnly(key.isNull());
    notesTable_ = codes_.listing().table;
    // In the OPPS view the listing's own filter narrows the update further; elsewhere CODEMOD
    // alone selects what is written.
    notesRow_ =
        allOf({{"CODEMOD = ?", {key}}, state_.view() == View::OPPS ? codes_.listing().filter : Sql()});
}

void DetailPanel::showEdits()
{
    const Value edits = state_.dbMain().scalar("SELECT ccedits FROM rbrvsEdits" +
                                               where(holdsCode("code", state_.currentCode())));
    // Cleared before the null test, so a code without edits does not keep those of the code before
    // it. A text such as "A,B" gives two items.
    edits_->clear();
    if (!edits.isNull())
        edits_->addItems(edits.text().split(','));
}

} // namespace velumo
