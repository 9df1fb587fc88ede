#include "platform/ftp.h"

#include "platform/replacement_file.h"

#include <QUrl>

#include <curl/curl.h>

namespace velumo {
namespace {

/// What libcurl's callbacks work on. No exception may pass through libcurl, so one is kept for afterwards.
struct Transfer {
    ReplacementFile file;
    const FtpSession::Watcher& watcher;
    std::exception_ptr failure;

    template <typename Action>
    bool attempt(Action action) noexcept
    {
        try {
            action();
        } catch (...) {
            failure = std::current_exception();
        }
        return !failure;
    }
};

size_t receive(char* bytes, size_t /*one*/, size_t count, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    return transfer.attempt([&] { transfer.file.write({bytes, static_cast<qsizetype>(count)}); }) ? count : 0;
}

int report(void* context, curl_off_t expected, curl_off_t received, curl_off_t /*toSend*/,
           curl_off_t /*sent*/)
{
    auto& transfer = *static_cast<Transfer*>(context);
    return !transfer.watcher || transfer.attempt([&] { transfer.watcher(received, expected); }) ? 0 : 1;
}

bool failedToConnect(CURL* curl, CURLcode result)
{
    long lastReply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &lastReply);
    constexpr long tooManyUsers = 421;
    return result == CURLE_LOGIN_DENIED || lastReply == 0 || lastReply == tooManyUsers;
}

} // namespace

FtpSession::FtpSession(FtpServer server)
    : server_(std::move(server)), curl_(curl_easy_init(), curl_easy_cleanup)
{
    CURL* curl = curl_.get();
    if (!curl)
        throw FtpConnectionError("The network library could not be started.");
    const long seconds = server_.patience.count();
    curl_easy_setopt(curl, CURLOPT_USERNAME, server_.account.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, server_.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long{CURLFTPMETHOD_SINGLECWD});
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report);
}

void FtpSession::FtpChangeDirectory(const QString& path)
{
    directory_ = path + '/';
    if (directory_.startsWith(server_.address + '/'))
        directory_.remove(0, server_.address.size());
    if (directory_.endsWith("//"))
        directory_.chop(1);
}

/// The first slash only ends the address, so a path from the root begins with two.
QByteArray FtpSession::urlOf(const QString& name) const
{
    QUrl url;
    url.setScheme("ftp");
    url.setAuthority(server_.address, QUrl::StrictMode);
    // The address is shown in messages, so it must not hold a password.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        throw FtpConnectionError(
            "The server's address must be a host name or number, with or without a port.");
    return url.toEncoded() + '/' + QUrl::toPercentEncoding(directory_ + name, "/");
}

void FtpSession::download(const QString& name, const QString& target, const Watcher& watcher)
{
    CURL* curl = curl_.get();
    curl_easy_setopt(curl, CURLOPT_URL, urlOf(name).constData());
    Transfer transfer{ReplacementFile(target), watcher, {}};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(curl);
    // Closing the connection later would report to a transfer that is gone.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);

    if (transfer.failure)
        std::rethrow_exception(transfer.failure);
    if (result == CURLE_OK)
        return transfer.file.commit();
    const QString reason = QString::fromUtf8(curl_easy_strerror(result));
    if (failedToConnect(curl, result))
        throw FtpConnectionError(QString("Could not connect to %1 (%2).").arg(server_.address, reason));
    throw Error(QString("Could not download %1 from %2 (%3).").arg(name, server_.address, reason));
}

} // namespace velumo
