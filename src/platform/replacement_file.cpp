#include "platform/replacement_file.h"

#include "platform/error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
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
        throw FileError(target, file_.errorString());
}

void ReplacementFile::write(QByteArrayView bytes)
{
    put(end_, bytes);
}

void ReplacementFile::writeAt(qint64 offset, QByteArrayView bytes)
{
    put(offset, bytes);
}

void ReplacementFile::put(qint64 offset, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(file_.handle(), data, static_cast<size_t>(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        // A disk that takes nothing and says nothing is full all the same.
        if (written <= 0)
            fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
        offset += written;
    }
    end_ = std::max(end_, offset);
}

void ReplacementFile::commit()
{
    const QByteArray destination = QFile::encodeName(destination_);
    // Some file systems know no permissions; the content matters more.
    ::fchmod(file_.handle(), permissionsFor(destination));
    if (::fsync(file_.handle()) != 0 ||
        std::rename(QFile::encodeName(temporaryPath()).constData(), destination.constData()) != 0)
        fail(errno);
    file_.setAutoRemove(false);
    file_.close();
    syncFolder(QFileInfo(destination_).absolutePath());
}

void ReplacementFile::fail(int error) const
{
    throw FileError(target_, qt_error_string(error));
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
