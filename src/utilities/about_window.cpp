#include "utilities/about_window.h"

#include "app/product.h"
#include "platform/settings.h"
#include "ui/data_grid.h"
#include "ui/emblem.h"

#include <QGridLayout>

#include <array>

namespace velumo {
namespace {

struct DatedSet {
    const char* caption;
    const char* table;
    const char* columns;
    int row;
    int column;
};

constexpr std::array<DatedSet, 8> datedSets{{{"RBRVS", "DatesRBRVS", "Date, Date2", 0, 0},
                                             {"DMEPOS", "DatesDME", "Date1, Date2", 0, 1},
                                             {"Lab Fees", "DatesLAB", "Date, Date2", 0, 2},
                                             {"J-Codes", "DatesJCD", nullptr, 1, 0},
                                             {"ASC", "DatesASC", "Date, Date2, Date3", 1, 1},
                                             {"DRG", "DatesDRG", "Date", 1, 2},
                                             {"NCCI", "DatesNCCI", "Date1, Date2", 0, 3},
                                             {"GAP", "DatesGAP", "Date1, Date2", 1, 3}}};
constexpr int drugSet = 3;
constexpr int gapSet = 7;

Error noDates(const DatedSet& set)
{
    return Error(QString("The database has no release dates for %1.").arg(set.caption));
}

QString releaseDates(Database& db, const DatedSet& set)
{
    const std::vector<Row> first =
        db.rows(QString("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(set.columns, db.table(set.table)));
    if (first.empty() || first[0][0].isNull())
        throw noDates(set);
    QStringList lines;
    for (const Value& value : first[0])
        lines += value.date().isValid() ? value.date().toString("M/d/yyyy") : value.text();
    return lines.join('\n');
}

QLabel* heading()
{
    QLabel* text = label(productName + " 20" + strDataYear + "   Version & Table Status", "Text1");
    QFont font = text->font();
    font.setPointSizeF(13.5);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    return text;
}

QLabel* footLine()
{
    QLabel* text = paragraph("Updates are published at " + settings::updatesPage.shown(), 6495, "label0");
    text->setAlignment(Qt::AlignCenter);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return text;
}

} // namespace

frmAbout::frmAbout(const Desktop& desktop)
    : Window(desktop, "frmAbout", "About " + strTitle),
      information_(paragraph("Version: " + productVersion(), 4275, "lbl(2)")),
      grid_(new DataGrid("DBGrid1", *new RecordView(state_.dbMain(), this), prompts_, this))
{
    grid_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid_->setFixedHeight(pixels(1800));
    keepingRoom(grid_)->hide();
    QPushButton* closeButton = button("btn(0)", "Close", [this] { reject(); });
    setFixedLayout(
        column({heading(), row({named<Emblem>("picIcon", pixels(1140)), {keepingRoom(information_), 1}}),
                grid_, row({{makeButtons(), 1}, column({gap, closeButton})}), footLine()}));
    tabInLayoutOrder(this);
    closeButton->setFocus();
}

QGroupBox* frmAbout::makeButtons()
{
    auto* places = new QGridLayout;
    for (int set = 0; set < std::ssize(datedSets); ++set) {
        const auto show = [this, set] { set == drugSet ? showDrugDates() : showDates(set); };
        places->addWidget(button(element("Command1", set), datedSets[set].caption, show), datedSets[set].row,
                          datedSets[set].column);
    }
    return frame("Frame1", "Table Status", places);
}

void frmAbout::showDates(int set)
{
    grid_->hide();
    information_->show();
    try {
        information_->setText(releaseDates(state_.dbMain(), datedSets[set]));
    } catch (const Error&) {
        if (set != gapSet)
            throw;
        prompts_.tell("Gap not found in database.  Contact tech support.");
    }
}

void frmAbout::showDrugDates()
{
    RecordView& dates = grid_->records();
    if (!dates.isOpen()) {
        Listing listing{.table = datedSets[drugSet].table};
        std::vector<GridColumn> shown;
        for (const Column& stored : state_.dbMain().columns(listing.table)) {
            listing.fields.emplace_back(stored.name);
            shown.push_back({stored.name, stored.name, 1500});
        }
        dates.open(std::move(listing));
        grid_->setColumns(std::move(shown));
    }
    if (dates.count() == 0)
        throw noDates(datedSets[drugSet]);
    information_->hide();
    grid_->show();
}

} // namespace velumo
