/*
 * Strips certain symbols from names and checks export folders.
 */
#include "app/helpers.h"

#include <QDir>

namespace velumo {

QString StripNameChars(QString text)
{
    text.removeIf([](QChar symbol) { return QStringView(u"\";:()").contains(symbol); });
    return text;
}

PathCheck CheckExportPath(const QString& path)
{
    if (path.startsWith(R"(\\)"))
        return PathCheck::Pass;
    // The slash is kept, so "C:/out/a.txt" tests "C:/out/"; without a slash the tested path is
    // empty.
    const bool found = QDir::isAbsolutePath(path) && QFileInfo(path.left(path.lastIndexOf('/') + 1)).isDir();
    return found ? PathCheck::Found : PathCheck::Missing;
}

} // namespace velumo
