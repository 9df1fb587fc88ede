// A real FTP server (pyftpdlib) on the loopback interface, for as long as the object lives.
#pragma once

#include <QProcess>

namespace velumo {

class LoopbackFtpServer {
public:
    /// What goes wrong after the first 10,000 bytes of a file.
    enum class Fault { None, Breaks, Stalls };

    /// Serves a folder, in passive mode only, to the account "tovu" with the password "s3cret".
    explicit LoopbackFtpServer(const QString& folder, Fault fault = Fault::None);
    ~LoopbackFtpServer();
    Q_DISABLE_COPY_MOVE(LoopbackFtpServer)

    /// "127.0.0.1:port"
    const QString& address() const { return address_; }

private:
    QProcess process_;
    QString address_;
};

} // namespace velumo
