#include "update/update_server.h"

#include "platform/ftp.h"
#include "platform/settings.h"

#include <QFile>
#include <QRegularExpression>

namespace velumo {
namespace {

FtpServer updateServer()
{
    try {
        return {settings::updateServer.required(), settings::updateAccount.value(),
                settings::updatePassword.value()};
    } catch (const Error& unset) {
        throw FtpConnectionError(unset.message());
    }
}

QString fetch(const QString& name, const ProgramFolder& home, Progress& progress)
{
    QString target = home.file(name);
    qint64 size = 0;
    qint64 reported = 0;
    FtpSession session(updateServer());
    session.FtpChangeDirectory("/html/rbrvs/cgi/");
    session.download(name, target, [&](qint64 received, qint64 expected) {
        if (std::exchange(size, expected) != expected) {
            progress.start(expected);
            reported = 0;
        }
        progress.advance(received - std::exchange(reported, received));
    });
    return target;
}

} // namespace

QDate fetchOfferedDate(const ProgramFolder& home, Progress& progress)
{
    QFile status(fetch("zaverare04.dat", home, progress));
    if (!status.open(QIODevice::ReadOnly))
        throw FileError(status.fileName(), status.errorString());

    // The first line names the update database, which is always the same, and gives its date.
    static const QRegularExpression datePattern(R"(\b(\d\d?/\d\d?/\d{4}|\d{4}-\d\d-\d\d)\b)");
    const QString text = datePattern.match(QString::fromLatin1(status.readLine(1000))).captured();
    const QDate date = QDate::fromString(text, text.contains('/') ? "M/d/yyyy" : "yyyy-MM-dd");
    if (!date.isValid())
        throw Error("The server's status file does not give the date of an update.");
    return date;
}

QString fetchUpdate(const ProgramFolder& home, Progress& progress)
{
    return fetch("zaverare04.mdb", home, progress);
}

} // namespace velumo
