// Downloads from an FTP server, in passive mode and in binary.
#pragma once

#include "platform/error.h"

#include <chrono>
#include <functional>
#include <memory>

namespace velumo {

struct FtpServer {
    QString address; ///< A host's name or number, with ":port" if that is not the usual one.
    QString account;
    QString password;
    std::chrono::seconds patience{30}; ///< How long the server may stay silent.
};

/// The server could not be reached, or refused the login.
class FtpConnectionError : public Error {
public:
    using Error::Error;
};

class FtpSession {
public:
    /// Is told the bytes received and the bytes expected (0 while unknown), also while nothing arrives.
    using Watcher = std::function<void(qint64 received, qint64 expected)>;

    /// Connects at the first download.
    explicit FtpSession(FtpServer server);

    /// Chooses the directory of the next downloads. The path may start with the server's address; an empty
    /// one is the root.
    void FtpChangeDirectory(const QString& path);
    /// The target is replaced only by a whole file.
    void download(const QString& name, const QString& target, const Watcher& watcher = {});

private:
    QByteArray urlOf(const QString& name) const;

    FtpServer server_;
    QString directory_ = "/";
    std::unique_ptr<void, void (*)(void*)> curl_;
};

} // namespace velumo
