// The program's exceptions. Their message is a sentence fit to be shown to the user.
#pragma once

#include <QString>

#include <stdexcept>

namespace velumo {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// A failure to read or write one file; the message names it.
class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason)
        : Error(path + ": " + reason), path_(path), reason_(reason)
    {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

} // namespace velumo
