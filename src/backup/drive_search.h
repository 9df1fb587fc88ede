// The search for the databases of the earlier product family. It goes one folder at a time, so that whoever
// drives it can stop at any moment.
#pragma once

#include <QStringList>

#include <vector>

namespace velumo {

struct Drive {
    QString name;
    QStringList roots;
};

/// The home folder and the mounted media.
std::vector<Drive> standardDrives();

/// Finds each "parms.mdb" in a folder whose path holds "Tolvar". It follows no link, and passes over a folder
/// that it cannot read.
class DriveSearch {
public:
    explicit DriveSearch(const Drive& drive);

    bool isDone() const { return pending_.empty(); }
    /// Goes on by one folder and gives what it finds. A folder's files come after its subfolders', and
    /// those are walked from the last to the first.
    QStringList step();

private:
    struct Folder {
        QString path;
        bool entered = false;
    };

    std::vector<Folder> pending_;
};

} // namespace velumo
