// Saves the current session's tagged codes as a list, and applies or deletes saved lists.
#pragma once

#include "sessions/tag_lists.h"
#include "ui/window.h"

#include <QComboBox>
#include <QLineEdit>

namespace velumo {

class frmListSave : public Window {
public:
    explicit frmListSave(const Desktop& desktop);

private:
    QWidget* makeTabs();
    void reportingFailure(const QString& action, const std::function<void()>& work);
    void showLists();
    void showCurrentLists();

    void loadCurrentLists();
    void LoadPriorYearList();
    void applyList();
    void Save_List();
    void Delete_List();

    const QString currentFile_ = tagListPath(state_.folder());
    /// The file whose lists are offered for applying: the current one or a prior year's.
    QString shownFile_ = currentFile_;
    QComboBox* toApply_ = named<QComboBox>("Combo1");
    QComboBox* toDelete_ = named<QComboBox>("Combo2");
    QLineEdit* newName_ = named<QLineEdit>("Text2");
    QPushButton* loadCurrent_ = button("btn(10)", "Load Current\nList", [this] { loadCurrentLists(); });
    QPushButton* apply_ = button("btn(11)", " Apply List", [this] { applyList(); });
    QPushButton* delete_ =
        button("btn(4)", "&Delete List", [this] { reportingFailure("delete", [this] { Delete_List(); }); });
};

} // namespace velumo
