#include "import/table_select.h"

#include "formats/database_file.h"
#include "import/user_import.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

namespace velumo {
namespace {

constexpr const char* instruction =
    "The following table(s) exist in the selected Access database.  Please select the table that contains "
    "the S1/S2 user defined fee information that you are importing to the RBRVS Velumo Program.\n\n"
    "Press 'Continue' to proceed.";
constexpr const char* failureText =
    "There is an error connecting to the Access data base.  If you are trying to import from Tolvar98, "
    "Tolvar99 or Tolvar00 you must use a file exported from there.";

QStringList userTablesOf(const QString& path)
{
    QStringList names = openDatabaseFile(path)->tables();
    names.removeIf([](const QString& name) { return name.startsWith(u"msys", Qt::CaseInsensitive); });
    if (names.isEmpty())
        throw FileError(path, "The database has no tables.");
    return names;
}

} // namespace

frmTableSelect::frmTableSelect(const Desktop& desktop, const QString& databasePath)
    : Window(desktop, "frmTableSelect", "Access Data Base Import Table Selection"),
      tables_(named<QListWidget>("List1"))
{
    QPushButton* proceed = button(element("Command1", 0), "Continue", [this] { accept(); });
    QPushButton* cancel = button(element("Command1", 1), "Cancel", [this] { reject(); });
    QPushButton* help = helpButton("btnHelp", "Help", importHelpPage);
    setLayout(row({column({paragraph(instruction, 3300, "Label1"), gap}),
                   {column({{tables_, 1}, row({proceed, cancel, gap, help})}), 1}}));
    tabThrough({tables_, proceed, cancel, help});

    listTables(databasePath);
    proceed->setDefault(true);
    proceed->setEnabled(tables_->count() > 0);
    tables_->setFocus();
}

QString frmTableSelect::chosenTable() const
{
    return tables_->currentItem()->text();
}

void frmTableSelect::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        Window::keyPressEvent(event);
}

void frmTableSelect::listTables(const QString& databasePath)
{
    try {
        tables_->addItems(userTablesOf(databasePath));
        tables_->setCurrentRow(0);
    } catch (const Error& error) {
        const QString text = failureText + ("\r\n\r\n" + error.message());
        // Told once the window is up, so that the message stands over it.
        QTimer::singleShot(0, this, [this, text] { prompts_.tell(text); });
    }
}

} // namespace velumo
