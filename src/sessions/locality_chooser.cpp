/*
 * Looks up payment localities in the database and returns the one that the user accepts.
 * lookUpState and lookUpZip each turn their input into a condition for showLocalities, which fills
 * the grid and either takes a single row at once or waits for a pick. chooseRow writes the
 * description and enables the accept button. After acceptance, chosen reads the view's current row
 * together with the ZIP code kept from the lookup, so these must always belong to the same search.
 */
#include "sessions/locality_chooser.h"

#include "app/product.h"
#include "ui/data_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace velumo {
namespace {

// Serves both as the limit of the input box and as the length at which the lookup starts.
constexpr int zipLength = 5;
// The tab's index, which follows from the order of the addTab calls in makeTabs.
constexpr int zipTab = 1;
constexpr const char* national = "NATIONAL VALUES";
/// The blank sorts it before the states.
constexpr const char* nationalEntry = " National Values";

/// The texts in which the two uses differ.
struct Wording {
    QString name;
    QString caption;
    QString stateLabelName;
    QString zipLabelName;
    QString frameCaption;
    QString firstInstruction;
    // Left empty in the first run, where wordingFor does not set it.
    QString secondInstruction;
    QString accept;
    QString reject;
};

// The constructor also calls this for the base class, which needs the name and caption before
// wording_ exists.
Wording wordingFor(ChooserUse use)
{
    if (use == ChooserUse::FirstRun) {
        return {.name = "frmSLocation",
                .caption = "RBRVS Velumo Initial Location Selection",
                .stateLabelName = "lbl(3)",
                .zipLabelName = "lbl(4)",
                .frameCaption = "Locality Selection:",
                .firstInstruction = "Select a default locality by zip code or state. After installation you "
                                    "may reset RBRVS Velumo to any U.S. locality.",
                .accept = "&Continue",
                .reject = "&Back"};
    }
    return {.name = "frmLocation",
            .caption = strTitle + " RBRVS Velumo Locality Selection",
            .stateLabelName = "lbl(2)",
            .zipLabelName = "lbl(0)",
            .frameCaption = "Available State Locations:",
            .firstInstruction = "Select a state from the available items in the list above.",
            .secondInstruction =
                "A list of the available localities for that state will display in this area.  Click on the "
                "desired locality and select \"Apply\" to update your session with the new locality data.",
            .accept = "&Apply",
            .reject = "&Cancel"};
}

std::vector<GridColumn> localityColumns()
{
    // The list defines the grid's columns and, through localitiesWhere, the fields that are read.
    // chooseRow and chosen ask for these fields by name, so removing one here affects them too.
    return {{"STATE", "STATE", 1900},
            {"ST", "ST", 450},
            {.field = "DESC", .caption = "DESCRIPTION", .width = 2800, .fills = true},
            {.field = "COUNTY", .caption = "COUNTY", .width = 2000, .fills = true},
            {"CARRIER", "CARRIER", 800},
            {"LOCCODE", "LOC CODE", 600},
            {"WORK", "WORK", 700},
            {"PRACT", "PRACTICE", 800},
            {"MALP", "MALP", 700}};
}

Listing localitiesWhere(Sql condition)
{
    Listing listing{.table = "LOCATION", .filter = std::move(condition)};
    for (const GridColumn& column : localityColumns())
        listing.fields.emplace_back(column.field);
    return listing;
}

QStringList stateEntries(Database& db)
{
    QStringList states = db.texts("SELECT DISTINCT STATE FROM LOCATION WHERE trim(STATE) <> ''");
    // The entry is replaced before sorting, so that its leading blank takes effect. lookUpState
    // recognises it by the same text.
    states.replaceInStrings(national, nationalEntry);
    states.sort(Qt::CaseInsensitive);
    return states;
}

class frmLocation : public Window {
public:
    frmLocation(const Desktop& desktop, ChooserUse use, QWidget* parent);

    Locality chosen() const;

private:
    QWidget* makeTabs();
    QWidget* makeResults();
    QLabel* makeFootnote() const;

    void lookUpState();
    void lookUpZip();
    void showLocalities(const Sql& condition, const char* stateField, const QString& hintForSeveral);
    void chooseRow(const char* stateField);

    // Members are initialised in the order of declaration, so these two must stay above footnote_,
    // which reads firstRun_, and accept_, which reads wording_.
    const bool firstRun_;
    const Wording wording_;
    RecordView* localities_ = new RecordView(state_.dbMain(), this);
    QComboBox* states_ = named<QComboBox>("cmb");
    QLineEdit* zip_ = named<QLineEdit>("Text1");
    DataGrid* grid_ = new DataGrid("DBGrid1", *localities_, prompts_);
    QWidget* instructions_ = nullptr;
    QLabel* description_ = label("No items selected.  Select from the items below.", "lst");
    QLabel* footnote_ = makeFootnote();
    QPushButton* accept_ = button("btn(2)", wording_.accept, [this] { accept(); });
    /// The ZIP code that led to the rows shown, if one did, and its rural indicator.
    QString strSelectZip_;
    // Both are set by a ZIP lookup that finds a place and cleared by a lookup by state.
    QString strRuralInd_;
};

frmLocation::frmLocation(const Desktop& desktop, ChooserUse use, QWidget* parent)
    : Window(desktop, wordingFor(use).name, wordingFor(use).caption, parent),
      firstRun_(use == ChooserUse::FirstRun),
      wording_(wordingFor(use))
{
    QPushButton* back = button("btn(0)", wording_.reject, [this] { reject(); });
    accept_->setDefault(true);
    // There is nothing to accept until chooseRow has taken a row.
    accept_->setEnabled(false);
    setLayout(column({makeTabs(), {makeResults(), 1}, row({{footnote_, 1}, accept_, back})}));
    resize(pixels(12300), pixels(6900));
    tabInLayoutOrder(this);
    zip_->setFocus();

    // The settings window opens with the first state's rows already listed, while the first run
    // begins with the instructions. Setting the index in code does not emit activated, hence the
    // direct call.
    if (!firstRun_ && states_->count() > 0) {
        closeQuickView();
        states_->setCurrentIndex(0);
        lookUpState();
    }
}

QWidget* frmLocation::makeTabs()
{
    states_->addItems(stateEntries(state_.dbMain()));
    // Adding the entries selects the first one; this clears it, so no state appears chosen before
    // a lookup.
    states_->setCurrentIndex(-1);
    on(states_, &QComboBox::activated, [this] { lookUpState(); });
    zip_->setMaxLength(zipLength);
    zip_->setFixedWidth(pixels(1200));
    // The lookup needs no button: it is tried after every edit and starts once the code is
    // complete.
    on(zip_, &QLineEdit::textEdited, [this] { lookUpZip(); });

    auto* tabs = named<QTabWidget>("SSTab1");
    tabs->addTab(page(row({label("Select State:", wording_.stateLabelName), states_, gap})),
                 "Select by State");
    tabs->addTab(page(row({label("Select Zip Code:", wording_.zipLabelName), zip_, gap})),
                 "Select by Zip Code");
    // The tab is set before the handler is connected, so the handler does not run during
    // construction.
    tabs->setCurrentIndex(zipTab);
    on(tabs, &QTabWidget::currentChanged, [this](int tab) {
        if (tab == zipTab)
            zip_->setFocus();
    });
    return tabs;
}

QWidget* frmLocation::makeResults()
{
    grid_->setColumns(localityColumns());
    grid_->hide();
    // Three signals lead here because none covers every case: a click on the row that is already
    // current, for instance, does not emit currentChanged.
    const auto rowChosen = [this] { chooseRow("STATE"); };
    on(grid_, &DataGrid::clicked, rowChosen);
    on(grid_->selectionModel(), &QItemSelectionModel::currentChanged, rowChosen);
    on(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, rowChosen);

    // The instructions and the grid share one frame. The grid starts hidden, and the first search
    // swaps the two for good.
    instructions_ = frame(
        "Frame1", "Instructions:",
        column({paragraph(wording_.firstInstruction, 6000, "Label1(0)"),
                paragraph(wording_.secondInstruction, 6000, "Label1(1)"),
                paragraph("Click on \"Cancel\" to return without any changes.", 6000, "Label1(2)"), gap}));
    // A long name must not widen the window, so it wraps.
    description_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    description_->setWordWrap(true);
    return frame("fra", wording_.frameCaption,
                 column({row({label("Locality Description:", "lbl(1)"), {bold(description_), 1}}),
                         {instructions_, 1},
                         {grid_, 1}}));
}

/// In the first run it tells what to do next.
QLabel* frmLocation::makeFootnote() const
{
    // The text starts empty and is filled by showLocalities; the other use has a fixed note
    // instead.
    if (firstRun_)
        return blue(paragraph({}, 6000, "Label2"));
    return paragraph("Note: RBRVS Velumo does not provide pricing for Status \"C\" codes which are priced by "
                     "the local Part B Carrier.",
                     6000, "Label3");
}

void frmLocation::lookUpState()
{
    const QString name = states_->currentText();
    // A locality found by state must not carry the ZIP code or rural indicator of an earlier
    // search.
    strSelectZip_.clear();
    strRuralInd_.clear();
    // The national entry's text is the list's own and would not match STATE, so its rows are found
    // by the code '**'.
    showLocalities(name == nationalEntry ? Sql("ST = '**'") : Sql("STATE = ?", {name}),
                   firstRun_ ? "STATE" : "ST",
                   "Click anywhere on the row that applies to your area then click the 'Continue' button.");
}

void frmLocation::lookUpZip()
{
    // An incomplete code is simply ignored: "4410" does nothing, and the fifth digit starts the
    // search.
    if (zip_->text().size() != zipLength)
        return;
    // A ZIP code may have several rows; ordering by rowid settles which one comes first.
    const auto place =
        state_.dbMain().record({"SELECT * FROM ZPLC WHERE ZIPCODE = ? ORDER BY rowid", {zip_->text()}});
    // An unknown code returns before anything is changed, so the rows shown and the ZIP code kept
    // for them still match.
    if (!place) {
        prompts_.tell("Zip Code entered not found");
        zip_->setFocus();
        return;
    }
    strSelectZip_ = zip_->text();
    strRuralInd_ = (*place)["rural ind"].text().trimmed();
    showLocalities({"CARRIER = ? AND LOCCODE = ?", {(*place)["CARRIER"], (*place)["LOCALITY"]}}, "ST",
                   "Click anywhere on the row for the desired area then click the APPLY button below to "
                   "update this session.");
}

/// A single row counts as chosen; among several, none is until the user picks one.
void frmLocation::showLocalities(const Sql& condition, const char* stateField, const QString& hintForSeveral)
{
    localities_->open(localitiesWhere(condition));
    instructions_->hide();
    grid_->show();
    // No rows at all go the same way as several: the accept button stays disabled.
    const bool single = localities_->count() == 1;
    if (single) {
        chooseRow(stateField);
    } else {
        // Clearing a selection emits selectionChanged, which calls chooseRow and may enable the
        // button. The text and the button must therefore be reset after it, not before.
        grid_->clearSelection();
        description_->setText("Select from the items below.");
        accept_->setEnabled(false);
    }
    if (firstRun_)
        footnote_->setText(single ? "Click on the 'Continue' button to select this item." : hintForSeveral);
}

/// `stateField` says whether the state's name or its code starts the locality's text.
void frmLocation::chooseRow(const char* stateField)
{
    if (localities_->count() == 0)
        return;
    const QString name = localities_->value("DESC").text();
    // With DESC "STATEWIDE", ST "OH" and STATE "OHIO", the text is "OH - STATEWIDE" for the field
    // ST and "OHIO - STATEWIDE" for STATE. A national row shows its description alone.
    const bool isNational = name == national || localities_->value("ST") == "**";
    description_->setText(isNational ? name : localities_->value(stateField).text() + " - " + name);
    accept_->setEnabled(true);
}

Locality frmLocation::chosen() const
{
    const auto gpci = [this](const char* field) {
        // A factor that is missing or not a number stops the choice with an error, rather than
        // passing on a made-up value.
        const auto number = localities_->value(field).number();
        if (!number)
            throw Error(QString("The geographic factors of %1 are incomplete.").arg(description_->text()));
        return *number;
    };
    return {.geoloc = description_->text(),
            .carrier = localities_->value("CARRIER").text(),
            .code = localities_->value("LOCCODE").text(),
            .workGPCI = gpci("WORK"),
            .pracGPCI = gpci("PRACT"),
            .malpGPCI = gpci("MALP"),
            .strSelectZip = strSelectZip_,
            .strRuralInd = strRuralInd_};
}

} // namespace

std::optional<Locality> chooseLocality(const Desktop& desktop, ChooserUse use, QWidget* parent)
{
    frmLocation chooser(desktop, use, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    // The rows are read while the window object still exists; an incomplete locality makes this
    // throw to the caller.
    return chooser.chosen();
}

} // namespace velumo
