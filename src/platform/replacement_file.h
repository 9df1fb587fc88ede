// Replaces a file safely: the new content is written beside it and takes its name only when it is whole.
#pragma once

#include <QTemporaryFile>

namespace velumo {

/// Until commit() the target is untouched, and destruction removes what was written. Every failure is a
/// FileError that names the target.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target);

    const QString& target() const { return target_; }
    /// The file being written, for libraries that want to open it themselves.
    QString temporaryPath() const { return file_.fileName(); }

    /// Adds bytes at the end.
    void write(QByteArrayView bytes);
    /// Writes bytes at an offset; write() goes on at the end of the file.
    void writeAt(qint64 offset, QByteArrayView bytes);

    /// Puts the content on the disk and gives it the target's name.
    void commit();

private:
    void put(qint64 offset, QByteArrayView bytes);
    [[noreturn]] void fail(int error) const;

    QString target_;
    QString destination_; ///< The target, or the file that it links to.
    /// Only names and removes the file: it is written without a buffer, so that each failure shows at
    /// once and with the system's reason, not at the close of a buffer that has no reason to give.
    QTemporaryFile file_;
    qint64 end_ = 0;
};

/// Replaces a whole file with the given content.
void replaceFile(const QString& target, QByteArrayView content);

/// Puts a folder's entries on the disk, so that a rename in it survives a power cut.
void syncFolder(const QString& folder);

} // namespace velumo
