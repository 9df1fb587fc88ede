#include "backup/drive_search.h"

#include <QDir>

namespace velumo {

std::vector<Drive> standardDrives()
{
    return {{"Home", {QDir::homePath()}}, {"Media", {"/mnt", "/run/media", "/media"}}};
}

DriveSearch::DriveSearch(const Drive& drive)
{
    for (const QString& root : drive.roots) {
        if (QDir(root).isReadable())
            pending_.push_back({root});
    }
}

QStringList DriveSearch::step()
{
    constexpr auto realEntries = QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    const QDir folder(pending_.back().path);
    QStringList found;
    if (!std::exchange(pending_.back().entered, true)) {
        for (const QString& name : folder.entryList(QDir::Dirs | realEntries))
            pending_.push_back({folder.filePath(name)});
        return found;
    }
    pending_.pop_back();
    if (folder.path().contains("Tolvar")) {
        for (const QString& name : folder.entryList({"parms.mdb"}, QDir::Files | realEntries))
            found += folder.filePath(name);
    }
    return found;
}

} // namespace velumo
