#include "find/find_dialog.h"

#include "app/product.h"
#include "find/code_set_chooser.h"
#include "ui/busy.h"

namespace velumo {
namespace {

/// What tells the six dialogs apart.
struct DialogTraits {
    const char* labelName;
    bool exclusionTabsLast;
};

constexpr std::array<DialogTraits, allCodeSets.size()> dialogTraits{{
    {"lbl(0)", false}, // RBRVS
    {"lbl(0)", false}, // DME
    {"lbl(0)", true},  // LAB
    {"Label1", true},  // JCD
    {"Label1", false}, // ASC
    {"Label1", true},  // DRG
}};

const DialogTraits& traitsOf(CodeSetId set)
{
    return dialogTraits[static_cast<size_t>(set)];
}

/// In the order of `FindScope`. Only the RBRVS codes are searched by their long descriptions too.
QStringList scopeCaptions(CodeSetId set)
{
    if (set == CodeSetId::RBRVS)
        return {"Search Code and Descriptions", "Search Code Only", "Search Descriptions Only"};
    return {"Search Code and Short Desc", "Search Code Only", "Search Short Descriptions Only"};
}

} // namespace

QString findDialogName(CodeSetId set)
{
    return "frmSearch" + codeSet(set).table;
}

frmSearch::frmSearch(const Desktop& desktop, CodeSetId set, std::shared_ptr<FindState> shared)
    : Window(desktop, findDialogName(set), productName + " Find a Code"),
      set_(set),
      shared_(std::move(shared)),
      text_(new HistoryBox("Combo1", state_.dbMain(), "SHIST")),
      exclusion_(new ExclusionBox("Check1", "And Exclude:", "Text2")),
      find_(button("btn(0)", "Find", [this] { findNext(); })),
      previous_(button("btn(4)", "&Previous", [this] { search(FindDirection::Previous); })),
      fromTop_(named<QRadioButton>("Option1(0)", "From Top")),
      fromCurrent_(named<QRadioButton>("Option1(1)", "From Current"))
{
    closeQuickView();
    QPushButton* close = button("btn(3)", "&Close", [this] { reject(); });
    QLabel* prompt = label("Enter Keyword or Code:", traitsOf(set).labelName);
    exclusion_->checkBox()->setFixedWidth(prompt->sizeHint().width());
    setFixedLayout(column(
        {row({prompt, {text_, 1}}), exclusion_, row({find_, previous_, close}),
         row({frame("Frame1", "Options", column({fromTop_, fromCurrent_, gap})), {scopeFrame(), 1}})}));
    setTabSequence(close);

    on(text_, &QComboBox::editTextChanged, [this] { restart(); });
    on(text_, &QComboBox::activated, [this] { restart(); });
    on(text_, &EditableList::entered, [this] { find_->setFocus(); });

    restart();
    previous_->setEnabled(false);
    text_->setFocus();
}

QGroupBox* frmSearch::scopeFrame()
{
    QVBoxLayout* options = column({});
    int id = 0;
    for (const QString& caption : scopeCaptions(set_)) {
        auto* option = named<QRadioButton>(element("Option2", id), caption);
        scopes_.addButton(option, id++);
        options->addWidget(option);
    }
    scopes_.button(0)->setChecked(true);
    return frame("Frame2", "Fields to be searched", options);
}

void frmSearch::setTabSequence(QPushButton* close)
{
    tabThrough({text_, find_, previous_, close, fromTop_, fromCurrent_, scopes_.button(0), scopes_.button(1),
                scopes_.button(2)});
    if (traitsOf(set_).exclusionTabsLast)
        tabThrough({scopes_.button(2), exclusion_->textBox(), exclusion_->checkBox()});
    else
        tabThrough({text_, exclusion_->checkBox(), exclusion_->textBox()});
}

void frmSearch::restart()
{
    fromTop_->setChecked(true);
    find_->setText("Find");
}

void frmSearch::findNext()
{
    if (!search(FindDirection::Next))
        return;
    fromCurrent_->setChecked(true);
    find_->setText("Find Next");
    previous_->setEnabled(true);
}

/// True when a search has run and the dialog is still open.
bool frmSearch::search(FindDirection onward)
{
    const FindRequest request{.text = text_->currentText(),
                              .scope = static_cast<FindScope>(scopes_.checkedId()),
                              .direction = fromTop_->isChecked() ? FindDirection::FromTop : onward,
                              .exclusion = exclusion_->text()};
    if (request.text.isEmpty()) {
        prompts_.tell("Search field can not be blank");
        return false;
    }
    text_->remember();
    if (moveToMatch(set_, request) || std::exchange(shared_->blnTableSwitched, false))
        return true;
    if (!offerOtherSets(request))
        return true;
    reject();
    return false;
}

bool frmSearch::moveToMatch(CodeSetId set, const FindRequest& request)
{
    const BusyCursor busy;
    return FindCode(state_.records(set), set, request);
}

/// True when the user took the offer up, whatever came of it.
bool frmSearch::offerOtherSets(const FindRequest& request)
{
    const std::vector<CodeSetId> foundInTables =
        SearchOtherCodeSets(state_, request.text, request.scope, set_);
    if (foundInTables.empty()) {
        prompts_.tell("Finished searching the records; Item not found");
        return false;
    }
    const QString question = "There were no more items found in the current table. The item was found in "
                             "table(s): %1.  Do you wish to switch to one of the other tables?";
    if (!prompts_.ask(question.arg(codeSetList(foundInTables))))
        return false;
    switchSet(foundInTables, request.text);
    return true;
}

void frmSearch::switchSet(const std::vector<CodeSetId>& foundInTables, const QString& text)
{
    frmCodeTable chooser(desktop_, this);
    chooser.LimitCodeTableChoices(foundInTables);
    if (chooser.exec() != Accepted)
        return;
    shared_->blnTableSwitched = true;
    if (const std::optional<CodeSetId> chosen = chooser.chosen()) {
        state_.setView(viewOf(*chosen));
        shared_->blnTableSwitched = moveToMatch(*chosen, {.text = text});
    }
}

} // namespace velumo
