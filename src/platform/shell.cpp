#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace velumo {

bool ShellOpenFile(const QString& fileOrAddress)
{
    if (QDir::isAbsolutePath(fileOrAddress))
        return QFile::exists(fileOrAddress) && QDesktopServices::openUrl(QUrl::fromLocalFile(fileOrAddress));
    const QUrl address = QUrl::fromUserInput(fileOrAddress);
    return address.isValid() && QDesktopServices::openUrl(address);
}

} // namespace velumo
