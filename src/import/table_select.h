// Asks which table of an Access database is to be imported.
#pragma once

#include "ui/window.h"

class QListWidget;

namespace velumo {

/// Accepted only with a table chosen. When the database cannot be listed it says so and can only be left.
class frmTableSelect : public Window {
public:
    frmTableSelect(const Desktop& desktop, const QString& databasePath);

    QString chosenTable() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listTables(const QString& databasePath);

    QListWidget* tables_;
};

} // namespace velumo
