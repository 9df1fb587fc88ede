#include "reports/report_chooser.h"

#include "app/product.h"
#include "reports/layouts.h"
#include "ui/window_registry.h"

#include <QListWidget>

namespace velumo {

frmReports::frmReports(const Desktop& desktop) : Window(desktop, "frmReports", strTitle + "Reports")
{
    auto* list = named<QListWidget>("reports");
    for (const ReportLayout& layout : reportLayouts())
        list->addItem(layout.caption);
    list->addItem(customReportCaption);
    list->setCurrentRow(0);
    const int spacing = pixels(30);
    list->setSpacing(spacing);
    list->setMinimumSize(list->sizeHintForColumn(0) + pixels(450),
                         (list->sizeHintForRow(0) + 2 * spacing) * list->count() + pixels(150));

    QPushButton* open = button("open", "&Open", [this, list] {
        const int item = list->currentRow() < std::ssize(reportLayouts()) ? list->currentRow() : customReport;
        windows_.open({"frmReportz", Instance::Fresh, Modality::Modal, item});
    });
    QPushButton* close = button("close", "&Close", [this] { reject(); });
    setLayout(column({label("Choose a report:"), list, row({gap, open, close})}));
    tabThrough({list, open, close});
    open->setDefault(true);
    list->setFocus();
    on(list, &QListWidget::itemDoubleClicked, [open] { open->click(); });
}

} // namespace velumo
