#include "find/code_set_chooser.h"

#include <QRadioButton>

#include <algorithm>

namespace velumo {

frmCodeTable::frmCodeTable(const Desktop& desktop, QWidget* parent)
    : Window(desktop, "frmCodeTable", "Select Table", parent)
{
    QVBoxLayout* content = column({});
    int id = 0;
    for (const char* caption : {"RBRVS", "DMEPOS", "LAB Fees", "J Codes", "ASC Codes", "DRG Codes"}) {
        auto* option = named<QRadioButton>(element("Option1", id), caption);
        options_.addButton(option, id++);
        content->addWidget(option);
    }
    QPushButton* ok = button("btn(1)", "OK", [this] { accept(); });
    QPushButton* cancel = button("btn(0)", "Cancel", [this] { reject(); });
    content->addItem(new QSpacerItem(pixels(2700), pixels(90)));
    content->addLayout(row({ok, cancel}));
    setFixedLayout(content);

    tabThrough({cancel, ok});
    cancel->setFocus();
}

void frmCodeTable::LimitCodeTableChoices(const std::vector<CodeSetId>& foundInTables)
{
    for (QAbstractButton* option : options_.buttons())
        option->setEnabled(std::ranges::count(foundInTables, allCodeSets[options_.id(option)]) > 0);
}

std::optional<CodeSetId> frmCodeTable::chosen() const
{
    const int id = options_.checkedId();
    return id < 0 ? std::nullopt : std::optional(allCodeSets[id]);
}

} // namespace velumo
