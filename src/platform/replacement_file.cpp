#include "platform/replacement_file.h"

#include "platform/error.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velumo {
namespace {

/// The permissions of the file being replaced, or those that any new file would get.
mode_t permissionsFor(const QByteArray& path)
{
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0)
        return existing.st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacementFile::ReplacementFile(const QString& target) : target_(target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        throw FileError(target, "It is not a regular file.");
    if (info.exists() && !info.isWritable())
        throw FileError(target, "The file is read-only.");
    destination_ = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    file_.setFileTemplate(QFileInfo(destination_).dir().filePath(".velumo-XXXXXX.tmp"));
    if (!file_.open())
        fail();
}

void ReplacementFile::write(QByteArrayView bytes)
{
    if (file_.write(bytes.data(), bytes.size()) != bytes.size())
        fail();
}

void ReplacementFile::writeAt(qint64 offset, QByteArrayView bytes)
{
    if (!file_.seek(offset))
        fail();
    write(bytes);
    if (!file_.flush() || !file_.seek(file_.size()))
        fail();
}

void ReplacementFile::commit()
{
    if (!file_.flush())
        fail();
    const QByteArray destination = QFile::encodeName(destination_);
    // Some file systems know no permissions; the content matters more.
    ::fchmod(file_.handle(), permissionsFor(destination));
    if (::fsync(file_.handle()) != 0 ||
        std::rename(QFile::encodeName(temporaryPath()).constData(), destination.constData()) != 0)
        throw FileError(target_, qt_error_string());
    file_.setAutoRemove(false);
    file_.close();
    syncFolder(QFileInfo(destination_).absolutePath());
}

void ReplacementFile::fail() const
{
    throw FileError(target_, file_.errorString());
}

void replaceFile(const QString& target, QByteArrayView content)
{
    ReplacementFile file(target);
    file.write(content);
    file.commit();
}

void syncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace velumo
