#include "export/export_target.h"

#include "platform/error.h"

#include <QDir>

#include <algorithm>

namespace velumo {
namespace {

QString extensionOf(FileKind kind)
{
    return kind == FileKind::Text ? ".csv" : kind == FileKind::Access ? ".mdb" : ".xls";
}

bool isTemplate(const ProgramFolder& folder, const QString& path)
{
    const QFileInfoList shipped = QDir(shippedPath("files")).entryInfoList({"*.mdb", "*.xls"}, QDir::Files);
    return std::ranges::any_of(shipped, [&](const QFileInfo& original) {
        return isSameFile(path, folder.file(original.fileName())) || isSameFile(path, original.filePath());
    });
}

} // namespace

QString withExtensionOf(const QString& filter, const QString& path)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    const QString extension = filter.section("(*", -1).section(')', 0, 0);
    return (path.endsWith('.') ? path.chopped(1) : path) + extension;
}

FileKind kindOfFile(const QString& path, const std::vector<FileKind>& kinds)
{
    QStringList known;
    for (const FileKind kind : kinds) {
        if (path.endsWith(extensionOf(kind), Qt::CaseInsensitive))
            return kind;
        known += extensionOf(kind);
    }
    throw FileError(path, "This export needs a file name that ends in " + known.join(" or ") + ".");
}

bool isProtectedTarget(const ProgramFolder& folder, const QString& path, const QString& reservedName)
{
    const QString name = QFileInfo(path).fileName();
    return name.compare(reservedName, Qt::CaseInsensitive) == 0 ||
           name.startsWith("export", Qt::CaseInsensitive) || isSameFile(path, folder.store()) ||
           isTemplate(folder, path);
}

} // namespace velumo
