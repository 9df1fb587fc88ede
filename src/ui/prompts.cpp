#include "ui/prompts.h"

#include "app/product.h"
#include "platform/error.h"
#include "ui/busy.h"
#include "ui/help_viewer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace velumo {
namespace {

QWidget* frontWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

/// Waits for the user, also in the middle of busy work.
int runDialog(QDialog& dialog)
{
    const BusyPause pause;
    return dialog.exec();
}

/// The button shows the page while the box waits for its answer.
void addHelpButton(QMessageBox& box, int page)
{
    // Escape still gives the answer that it gives without the Help button.
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (QAbstractButton* button = box.button(answer); button && !box.escapeButton())
            box.setEscapeButton(button);
    }
    QPushButton* help = box.addButton(QMessageBox::Help);
    help->setAutoDefault(false); // Enter answers the box.
    QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(help, &QAbstractButton::clicked, &box, [&box, page] {
        try {
            showHelp(&box, HelpBook::Main, page);
        } catch (const Error& error) {
            QMessageBox::warning(&box, productName, error.message());
        }
    });
}

int showBox(const Message& message, QMessageBox::StandardButtons buttons)
{
    const auto icon = message.icon == Icon::Warning       ? QMessageBox::Warning
                      : message.icon == Icon::Information ? QMessageBox::Information
                                                          : QMessageBox::NoIcon;
    QMessageBox box(icon, message.title.isEmpty() ? productName : message.title, message.text, buttons,
                    frontWindow());
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    if (message.help != 0)
        addHelpButton(box, message.help);
    const int answer = runDialog(box);
    // The page stays open for the steps that the message leads to.
    if (auto* viewer = box.findChild<QDialog*>(helpViewerName, Qt::FindDirectChildrenOnly)) {
        viewer->setParent(box.parentWidget(), viewer->windowFlags());
        viewer->show();
    }
    return answer;
}

/// Tells a file's kind by its name alone. Judging it by its content would open the file, and a reader of some
/// files waits for ever: those in /proc, a pipe, a file on a server that has gone.
class KindByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(info);
        const QIcon shown = QIcon::fromTheme(kindOf(info).iconName());
        return shown.isNull() ? QFileIconProvider::icon(File) : shown;
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir() || !info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = kindOf(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeType kindOf(const QFileInfo& info) const
    {
        return kinds_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase kinds_;
};

/// Qt's dialog opens only what its listing shows: the typed name of a file of another type, or the path of a
/// file in another folder, leaves Open greyed, and a typed pattern is looked for as a file's name. This one
/// takes a typed name or path of any file that exists, and lists the files that a typed pattern matches, in
/// the folder that it names if it names one.
class OpenDialog : public QFileDialog {
public:
    OpenDialog(QWidget* parent, const QString& title, const QString& folder)
        : QFileDialog(parent, title, folder),
          nameBox_(findChild<QLineEdit*>("fileNameEdit")),
          files_(findChild<QFileSystemModel*>("qt_filesystem_model"))
    {
        setAcceptMode(AcceptOpen);
        setFileMode(ExistingFile);
        if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox"))
            open_ = buttons->button(QDialogButtonBox::Open);
        if (!hasOwnWidgets())
            return; // the system's dialog in place of Qt's, with rules of its own
        // Qt's own handlers, which grey Open, run first.
        connect(nameBox_, &QLineEdit::textChanged, this, &OpenDialog::lightOpen);
        open_->installEventFilter(this);
    }

    void accept() override
    {
        if (hasOwnWidgets() && isPattern(nameBox_->text()) && !namesAFile())
            return listMatches(nameBox_->text().trimmed());
        QFileDialog::accept();
    }

private:
    bool hasOwnWidgets() const { return nameBox_ && open_ && files_; }

    /// Qt greys Open after each change of the name or the selection; it stays lit for what this dialog takes.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == open_ && event->type() == QEvent::EnabledChange)
            lightOpen();
        return false;
    }

    void lightOpen()
    {
        if (!open_->isEnabled() && (namesAFile() || isPattern(nameBox_->text())))
            open_->setEnabled(true);
    }

    static bool isPattern(const QString& typed)
    {
        const QString name = QFileInfo(typed.trimmed()).fileName();
        return name.contains('*') || name.contains('?');
    }

    /// What Qt takes: the selected files, or else the typed ones, each from the folder shown.
    bool namesAFile() const
    {
        const QStringList chosen = selectedFiles();
        return !nameBox_->text().trimmed().isEmpty() && !chosen.isEmpty() &&
               std::ranges::all_of(chosen, [](const QString& path) { return QFileInfo(path).isFile(); });
    }

    /// The types offered stay as they are; choosing one of them lists its files again.
    void listMatches(const QString& typed)
    {
        const QFileInfo pattern(directory(), typed);
        if (pattern.dir() != directory()) {
            if (!pattern.dir().exists()) {
                QMessageBox::warning(this, windowTitle(), pattern.path() + "\nThe folder does not exist.");
                return;
            }
            setDirectory(pattern.dir());
        }
        files_->setNameFilters({pattern.fileName()});
        nameBox_->setText(pattern.fileName());
    }

    QLineEdit* nameBox_;
    QFileSystemModel* files_;
    QPushButton* open_ = nullptr;
};

std::optional<ChosenFile> chooseFile(const FileChoice& choice, QFileDialog::AcceptMode mode)
{
    KindByName kinds;
    std::unique_ptr<QFileDialog> shown;
    if (mode == QFileDialog::AcceptOpen) {
        shown = std::make_unique<OpenDialog>(frontWindow(), choice.title, choice.folder);
    } else {
        shown = std::make_unique<QFileDialog>(frontWindow(), choice.title, choice.folder);
        shown->setAcceptMode(mode);
        shown->setFileMode(QFileDialog::AnyFile);
    }
    QFileDialog& dialog = *shown;
    dialog.setIconProvider(&kinds);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(choice.filters);
    dialog.selectNameFilter(choice.filters.value(choice.filter));
    dialog.selectFile(choice.name);
    // Wide enough that a file's size, kind and date show whole beside its name.
    const QFontMetrics metrics = dialog.fontMetrics();
    dialog.resize(dialog.sizeHint().expandedTo({metrics.averageCharWidth() * 110, metrics.height() * 28}));
    if (auto* details = dialog.findChild<QTreeView*>()) {
        QHeaderView& columns = *details->header();
        columns.setStretchLastSection(false);
        columns.setSectionResizeMode(QHeaderView::ResizeToContents);
        columns.setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const auto filter = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return ChosenFile{dialog.selectedFiles().first(), filter < 0 ? choice.filter : filter};
}

} // namespace

bool Prompts::attempt(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        tell(error.what());
        return false;
    }
}

void DialogPrompts::tell(const Message& message)
{
    showBox(message, QMessageBox::Ok);
}

bool DialogPrompts::ask(const Message& question)
{
    return showBox(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool DialogPrompts::confirm(const Message& question)
{
    return showBox(question, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<ChosenFile> DialogPrompts::chooseFileToOpen(const FileChoice& choice)
{
    return chooseFile(choice, QFileDialog::AcceptOpen);
}

std::optional<ChosenFile> DialogPrompts::chooseFileToSave(const FileChoice& choice)
{
    return chooseFile(choice, QFileDialog::AcceptSave);
}

std::optional<QColor> DialogPrompts::chooseColour(const QColor& initial)
{
    QColorDialog dialog(initial, frontWindow());
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace velumo
