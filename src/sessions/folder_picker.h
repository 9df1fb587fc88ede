// Picks a folder from a list of drives and a list of folders.
#pragma once

#include "ui/window.h"

#include <QTreeWidget>

namespace velumo {

class frmDialog : public Window {
public:
    /// Starts in the program folder.
    frmDialog(const Desktop& desktop, QWidget* parent);

    /// The highlighted folder: a single click chooses it, as a double click opens it.
    QString folder() const;

private:
    void openFolder(const QString& path);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& path);

    QTreeWidget* folders_ = named<QTreeWidget>("Dir1");
    QString folder_; ///< The one last opened.
};

} // namespace velumo
