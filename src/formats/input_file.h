// Reads a file that the user chose into memory, for the readers that need all of it at once.
#pragma once

#include <QByteArray>
#include <QString>

namespace velumo {

/// The whole content. A FileError when the file is unreadable, empty, or far larger than any table of ours.
QByteArray readInputFile(const QString& path);

/// A FileError when a file of this size is far larger than any table of ours, for a reader that does not
/// take the file into memory.
void checkInputFileSize(const QString& path, qint64 size);

} // namespace velumo
