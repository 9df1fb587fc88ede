#include "export/templates.h"

#include "formats/database_file.h"
#include "formats/excel/workbook_reader.h"
#include "platform/error.h"

#include <QFileInfo>

namespace velumo {
namespace {

QString findTemplate(const ProgramFolder& folder, const QString& name)
{
    const QString path = folder.file(name);
    if (!QFileInfo::exists(path))
        throw FileError(path, "The template is missing. It is put back when the program is started again.");
    return path;
}

} // namespace

std::unique_ptr<AccessWriter> startAccessFile(const ProgramFolder& folder, ExportJob& job)
{
    const QString templatePath = findTemplate(folder, accessTemplate);
    auto file = std::make_unique<AccessWriter>(job.path);

    job.stage = ExportStage::Attaching;
    const auto original = openDatabaseFile(templatePath);
    for (const QString& table : original->tables()) {
        if (table.compare(templateTable, Qt::CaseInsensitive) == 0)
            continue;
        const auto rows = original->open(table);
        RowSink& copy = file->addTable({table, rows->columns()});
        for (Row row; rows->next(row);)
            copy.write(row);
    }
    job.stage = ExportStage::Writing;
    return file;
}

std::unique_ptr<WorkbookWriter> startWorkbook(const ProgramFolder& folder, const QString& templateName,
                                              const QStringList& names, ExportJob& job)
{
    const QString templatePath = findTemplate(folder, templateName);

    job.stage = ExportStage::Attaching;
    const QStringList headings = workbookHeadings(templatePath);
    job.stage = ExportStage::Writing;
    for (const QString& name : names) {
        if (!headings.contains(name, Qt::CaseInsensitive))
            throw FileError(templatePath, QString("The template has no column \"%1\".").arg(name));
    }

    job.stage = ExportStage::Creating;
    auto file = std::make_unique<WorkbookWriter>(job.path, headings, names);
    job.stage = ExportStage::Writing;
    return file;
}

} // namespace velumo
