// Reads a file that the user chose into memory, for the readers that need all of it at once.
#pragma once

#include <QByteArray>
#include <QString>

namespace velumo {

/// The whole content. A FileError when the file is unreadable, empty, or far larger than any table of ours.
QByteArray readInputFile(const QString& path);

} // namespace velumo
