#include "import/import_log.h"

#include "formats/text/encoding.h"

#include <QDateTime>

#include <algorithm>

namespace velumo {
namespace {

constexpr const char* emptyLine = "\r\n\r\n";
constexpr qsizetype longestQuote = 40;
// A sheet of 65,536 rows with a rejection in every column that an import reads gives under half a million; a
// text file of 255 MB whose records of 12 bytes hold a word for each of five fees gave 111 million, 6.9 GB.
constexpr qint64 mostListed = 1'000'000;

} // namespace

ImportLog::ImportLog(const ProgramFolder& folder, const QString& title)
{
    try {
        out_.emplace(folder.file("ImportErr.log"));
    } catch (const FileError& error) {
        failure_ = error;
    }
    add(title + QDateTime::currentDateTime().toString("M/d/yyyy h:mm:ss AP") + emptyLine);
}

void ImportLog::noteFile(const QString& path)
{
    add("Import file name: " + path + emptyLine);
}

void ImportLog::noteRejection(int record, const QString& complaint, const QString& kind)
{
    hasRejections_ = true;
    if (listed_ < mostListed) {
        ++listed_;
        add(QString("Record number :%1 %2").arg(record).arg(complaint));
        return;
    }
    const QString& counted = kind.isEmpty() ? complaint : kind;
    const auto found = std::ranges::find(leftOut_, counted, &std::pair<QString, qint64>::first);
    if (found == leftOut_.end())
        leftOut_.emplace_back(counted, 1);
    else
        ++found->second;
}

void ImportLog::noteLeftOut()
{
    if (leftOut_.empty())
        return;
    qint64 count = 0;
    QStringList kinds;
    for (const auto& [kind, times] : leftOut_) {
        count += times;
        kinds += QString("%1 × %2").arg(times).arg(kind);
    }
    add(QString("Not listed: %1 more rejections, %2").arg(count).arg(kinds.join(", ")));
    leftOut_.clear();
}

void ImportLog::noteStop(QString reason, int record)
{
    noteLeftOut();
    if (reason.endsWith('.'))
        reason.chop(1);
    add("Error Description :" + reason + ". Stopped at record: " + QString::number(record));
}

void ImportLog::add(const QString& entry)
{
    if (!out_)
        return;
    try {
        out_->writeLine(QString('"' + entry + '"'));
    } catch (const FileError& error) {
        failure_ = error;
        out_.reset();
    }
}

void ImportLog::save()
{
    // A log that lacks entries does not take the place of a whole one.
    noteLeftOut();
    if (failure_)
        throw *failure_;
    out_->commit();
    out_.reset();
}

QString quotedInLog(const QString& value)
{
    const QString quote = cutText(value, longestQuote);
    return quote.size() < value.size() ? quote + u'…' : quote;
}

} // namespace velumo
