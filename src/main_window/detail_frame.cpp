/*
 * Builds pairs of caption and value from the three tables below and fills them from the main
 * records' current row. showCode writes each pair that has a field, then showCap reads the cap's
 * text back to decide what is enabled and whether the two fees must be looked up. Widening the
 * frame only shows or hides columns: the hidden pairs are filled all the same, so no refresh is
 * needed after it.
 */
#include "main_window/detail_frame.h"

#include "app/listings.h"
#include "db/code_lookup.h"

#include <QGridLayout>

namespace velumo {
namespace {

using Indicator = DetailFrame::Indicator;

// The order matters: showCap takes the cap as pair 0, the non-facility fee as pair 1 and the
// facility fee as pair 2. A null field makes showCode pass over the pair.
constexpr std::array<Indicator, 3> capColumn{{{"OPPS Cap :", 17, "lblData(1)", "OPPS_CAP_IND"},
                                              {"NF Participating Fee:", 20, "lblData(19)", nullptr},
                                              {"Fac Participating Fee:", 21, "lblData(20)", nullptr}}};

// The size of furtherIndicators must stay a multiple of this. With 15 entries the columns start at
// 0, 5 and 10; a sixteenth entry would start one at 15 whose five rows reach past the end of the
// table.
constexpr size_t rowsPerColumn = 5;
constexpr std::array<Indicator, 15> furtherIndicators{{
    {"Status Code:", 0, "lblData(0)", "STATUS"},
    {"Not Used:", 1, "c(1)", "NOTUSEDIND"},
    {"NF NA Indicator:", 2, "lblData(2)", "NAIND"},
    {"Multiple Procedure:", 7, "lblData(7)", "MULTPROC"},
    {"Bilateral Surgery:", 6, "lblData(6)", "BILATSURG"},
    {"Assistant At Surgery:", 5, "lblData(5)", "ASSTSURG"},
    {"Co-surgeons:", 14, "lblData(14)", "COSURG"},
    {"Pre-operative %:", 4, "lblData(4)", "PREOP"},
    {"Interoperative %:", 9, "lblData(9)", "INTRAOP"},
    {"Postoperative %:", 8, "lblData(8)", "POSTOP"},
    {"Team Surgery:", 13, "lblData(13)", "TEAMSURG"},
    {"Physician Supervision:", 12, "lblData(12)", "PHYSSUPV"},
    {"Endoscopic Base:", 16, "lblData(16)", "ENDOBASE"},
    {"F NA Indicator:", 15, "lblData(15)", "NAFIND"},
    {"PC/TC:", 3, "lblData(3)", "PCTCIND"},
}};

constexpr std::array<Indicator, 2> billableColumn{{{"Billable Medical Supplies:", 11, "lblData(11)", "BMIND"},
                                                   {"Billable Medical Code:", 10, "lblData(10)", "BMCODE"}}};

constexpr QColor darkRed(192, 0, 0);
constexpr QColor grey(128, 128, 128);

/// A label in this colour while it is enabled, else in a grey that can still be read.
void tint(QLabel& text, const QColor& colour)
{
    QPalette palette = text.palette();
    palette.setColor(QPalette::WindowText, colour);
    // With a colour of its own for the disabled state, a label turns grey through
    // setEnabled(false) alone, and showCap need not tint it again.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    text.setPalette(palette);
}

/// The capped non-facility and facility fee of the current code in the current locality.
std::optional<Record> cappedFees(const AppState& state, const RecordView& codes)
{
    // A blank modifier adds an empty condition, so the search then goes by the CPT code alone.
    const QString modifier = codes.value("MOD").text().trimmed();
    const Sql sameCode = allOf({holdsCode("CPT", codes.value("CPT").text()),
                                modifier.isEmpty() ? Sql() : holdsCode("MOD", modifier)});
    return state.dbMain().record(
        oppsListing({}, state.parameter("CARRIER").text(), state.parameter("Loc").text())
            .only({"NFTTOTAL", "FTTOTAL"})
            .narrowed(sameCode)
            .select());
}

} // namespace

DetailFrame::DetailFrame(const Desktop& desktop)
    : MainPanel(desktop),
      codes_(state_.records(CodeSetId::RBRVS)),
      oppsHelp_(helpButton("Command66", 1140, "Details on OPPS")),
      more_(button("btnMore", {}, [this] {
          // The state changes before the signal goes out, so a listener that asks isWide() gets
          // the new width.
          setWide(!wide_);
          Q_EMIT toggled();
      }))
{
    QGridLayout* cap = addPairs(capColumn);
    cap->addWidget(oppsHelp_, cap->rowCount(), 0, Qt::AlignLeft | Qt::AlignBottom);
    // Only the cap column is in pairs_ so far. Calling addPairs for another table before this loop
    // would turn its pairs red too, and would shift the indexes that showCap uses.
    for (const Pair& pair : pairs_) {
        tint(*pair.caption, darkRed);
        tint(*pair.value, darkRed);
        pair.value->setMinimumWidth(fontMetrics().horizontalAdvance("00000.00"));
    }

    QHBoxLayout* further = row({});
    for (size_t first = 0; first < furtherIndicators.size(); first += rowsPerColumn)
        further->addLayout(addPairs(std::span(furtherIndicators).subspan(first, rowsPerColumn)), 1);
    furtherColumns_ = panel({}, further);
    billable_ = panel("Frame7", addPairs(billableColumn));

    QPushButton* help = helpButton("btnHelp", 970);
    frame_ = frame("CodeDetailFrame", "Code Detail",
                   row({cap, {furtherColumns_, 3}, {billable_, 1}, column({gap, help, more_})}));
    setContent(row({frame_}));
    tabThrough({oppsHelp_, help, more_});
    // The grid above keeps its height when the frame is widened.
    cap->setRowMinimumHeight(cap->rowCount() - 1, 2 * fontMetrics().height() + 2 * cap->verticalSpacing());
    // Comes last because it uses more_, furtherColumns_ and billable_, which must all exist by
    // now.
    setWide(false);
}

QGridLayout* DetailFrame::addPairs(std::span<const Indicator> indicators)
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(pixels(45));
    int line = 0;
    for (const Indicator& indicator : indicators) {
        QLabel* caption = label(indicator.caption, element("lbldetail", indicator.captionIndex));
        QLabel* value = label({}, indicator.valueName);
        value->setMinimumWidth(fontMetrics().horizontalAdvance("00000"));
        tint(*value, palette().color(QPalette::Highlight).darker(130));
        grid->addWidget(caption, line, 0);
        grid->addWidget(value, line++, 1);
        pairs_.push_back({caption, value, indicator.field});
    }
    grid->setColumnStretch(1, 1);
    // The empty row below the last pair takes the spare height, so the pairs stay close together
    // at the top.
    grid->setRowStretch(line, 1);
    return grid;
}

void DetailFrame::setWide(bool wide)
{
    wide_ = wide;
    more_->setText(wide ? "<< Less" : "More >>");
    furtherColumns_->setVisible(wide);
    // The view is looked at only here, so after a change of view this method must be called again,
    // even if the width stays the same.
    billable_->setVisible(wide && state_.view() != View::OPPS);
}

void DetailFrame::showCode(bool inSession)
{
    frame_->setTitle(withoutShortcut(caption()));
    for (const Pair& pair : pairs_) {
        if (pair.field)
            pair.value->setText(inSession ? codes_.value(pair.field).text() : QString());
    }
    showCap(inSession);
}

// The title names the code of the view, which need not be the one on which the main records stand.
// Only in a view of the RBRVS code set is it built from codes_, with the GAP mark if STATUS
// contains a "g" in either case.
QString DetailFrame::caption() const
{
    if (state_.currentRecords().count() == 0)
        return "Code Detail";
    if (codeSetOf(state_.view()) != CodeSetId::RBRVS)
        return "Details for " + state_.currentCode();
    const bool isGap = codes_.value("STATUS").text().contains('g', Qt::CaseInsensitive);
    return "Code " + displayCode(codes_, CodeSetId::RBRVS) + " Detail" + (isGap ? " - GAP Code" : "");
}

void DetailFrame::showCap(bool inSession)
{
    // This is the text that showCode has just written, so showCap must run after its loop. Outside
    // the session the text is empty.
    const QString indicator = pairs_[0].value->text();
    const bool applies = inSession && indicator != "-";
    pairs_[0].caption->setEnabled(applies);
    pairs_[0].value->setEnabled(applies);
    oppsHelp_->setEnabled(applies);

    // A cap of "-" greys the cap and its help button; "YC" in an RBRVS view leads to a query for
    // the two fees; another value leaves the cap enabled and the fees blank.
    const bool capped = indicator == "YC" && codeSetOf(state_.view()) == CodeSetId::RBRVS;
    const std::optional<Record> fees = capped ? cappedFees(state_, codes_) : std::nullopt;
    // The pairs are copied here, but they hold pointers, so the calls still reach the labels on
    // the screen.
    for (const auto& [pair, field] : {std::pair(pairs_[1], "NFTTOTAL"), std::pair(pairs_[2], "FTTOTAL")}) {
        pair.caption->setEnabled(fees.has_value());
        pair.value->setText(fees ? (*fees)[field].text() : QString());
    }
}

} // namespace velumo
