/*
 * Shows the folder tree from which the user picks a path. openFolder rebuilds the tree for one
 * folder, and it runs at the start, when a drive is chosen and when an item is activated. Every
 * item carries its full path under pathRole, which folder reads back from the highlighted item.
 */
#include "sessions/folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QStorageInfo>
#include <QStyle>

namespace velumo {
namespace {

constexpr int pathRole = Qt::UserRole;

/// The places where file systems are mounted.
QStringList drives()
{
    // The root goes in first, so the list has an entry even if no volume is reported; its
    // duplicate is removed below.
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A mount point can also be a single file, which could not be opened as a folder.
        if (QFileInfo(volume.rootPath()).isDir())
            roots += volume.rootPath();
    }
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

} // namespace

frmDialog::frmDialog(const Desktop& desktop, QWidget* parent)
    : Window(desktop, "frmDialog", "Select Path", parent)
{
    folders_->setHeaderHidden(true);
    folders_->setRootIsDecorated(false);
    // The user cannot fold the tree; expandAll in openFolder still opens it from code.
    folders_->setItemsExpandable(false);
    folders_->setIndentation(pixels(150));
    folders_->setMinimumSize(pixels(4200), pixels(3300));
    // The path is copied out of the item before openFolder runs, because that clears the tree and
    // deletes the item.
    on(folders_, &QTreeWidget::itemActivated, [this](const QTreeWidgetItem* item, int /*column*/) {
        openFolder(item->data(0, pathRole).toString());
    });

    auto* driveList = named<QComboBox>("Drive1");
    driveList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    driveList->addItems(drives());
    driveList->setCurrentText(QStorageInfo(state_.folder().path()).rootPath());
    // textActivated reports the user's choices alone, so selecting the starting drive above does
    // not open it.
    on(driveList, &QComboBox::textActivated, [this](const QString& drive) { openFolder(drive); });

    setFixedLayout(row({column({folders_, driveList}),
                        column({button("OKButton", "OK", [this] { accept(); }),
                                button("CancelButton", "Cancel", [this] { reject(); }), gap})}));
    tabInLayoutOrder(this);
    openFolder(state_.folder().path());
}

QString frmDialog::folder() const
{
    const QTreeWidgetItem* highlighted = folders_->currentItem();
    // Without a highlighted item the answer is the folder last opened.
    return highlighted ? highlighted->data(0, pathRole).toString() : folder_;
}

/// Lists the way down to the folder, and then the folders in it.
void frmDialog::openFolder(const QString& path)
{
    const QDir directory(path);
    // The test comes before any change, so a folder that cannot be read leaves the tree and
    // folder_ as they were.
    if (!directory.exists() || !directory.isReadable())
        throw Error("Unable to access the selected directory");
    folder_ = directory.absolutePath();

    folders_->clear();
    QDir way = QDir::root();
    QTreeWidgetItem* opened = addFolder(folders_->invisibleRootItem(), way.path());
    // Each name adds one level below the previous one: "/srv/data" gives the items "/", "/srv" and
    // "/srv/data", and opened ends on the last.
    for (const QString& name : folder_.split('/', Qt::SkipEmptyParts)) {
        way.setPath(way.filePath(name));
        opened = addFolder(opened, way.path());
    }
    // Hidden folders are left out, since the filter does not ask for them.
    for (const QString& name : directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::IgnoreCase))
        addFolder(opened, directory.absoluteFilePath(name));

    QFont heavy = folders_->font();
    heavy.setBold(true);
    opened->setFont(0, heavy);
    opened->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    folders_->expandAll();
    // Highlighting the opened folder makes it the result if the user presses OK without clicking
    // another.
    folders_->setCurrentItem(opened);
}

QTreeWidgetItem* frmDialog::addFolder(QTreeWidgetItem* parent, const QString& path)
{
    // The root has no file name, so it is labelled with its path. The parent item owns the new
    // one.
    auto* item = new QTreeWidgetItem(parent, {path == QDir::rootPath() ? path : QFileInfo(path).fileName()});
    item->setData(0, pathRole, path);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    return item;
}

} // namespace velumo
