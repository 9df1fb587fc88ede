#include "import/import_log.h"

#include "formats/text/text_writer.h"

#include <QDateTime>

namespace velumo {
namespace {

constexpr const char* emptyLine = "\r\n\r\n";

} // namespace

ImportLog::ImportLog(const QString& title)
    : entries_{title + QDateTime::currentDateTime().toString("M/d/yyyy h:mm:ss AP") + emptyLine}
{}

void ImportLog::noteFile(const QString& path)
{
    entries_ += "Import file name: " + path + emptyLine;
}

void ImportLog::noteRejection(int record, const QString& complaint)
{
    entries_ += QString("Record number :%1 %2").arg(record).arg(complaint);
    hasRejections_ = true;
}

void ImportLog::noteStop(QString reason, int record)
{
    if (reason.endsWith('.'))
        reason.chop(1);
    entries_ += "Error Description :" + reason + ". Stopped at record: " + QString::number(record);
}

void ImportLog::save(const ProgramFolder& folder) const
{
    TextWriter out(folder.file("ImportErr.log"));
    for (const QString& entry : entries_)
        out.writeLine(QString('"' + entry + '"'));
    out.commit();
}

} // namespace velumo
