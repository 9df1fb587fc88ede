#include "formats/input_file.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>

namespace velumo {

void checkInputFileSize(const QString& path, qint64 size)
{
    constexpr qint64 largestSize = qint64{256} << 20;
    if (size > largestSize)
        throw FileError(path, QString("The file is larger than %1 MB.").arg(largestSize >> 20));
}

QByteArray readInputFile(const QString& path)
{
    // Opening a pipe would wait for its writer.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        throw FileError(path, "It is not a regular file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    checkInputFileSize(path, file.size());
    const QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw FileError(path, file.errorString());
    if (content.isEmpty())
        throw FileError(path, "The file is empty.");
    return content;
}

} // namespace velumo
