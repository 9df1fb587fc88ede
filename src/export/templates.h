// The templates in the program folder, from which Access and Excel exports are made.
#pragma once

#include "export/export_job.h"
#include "formats/access/access_writer.h"
#include "formats/excel/workbook_writer.h"
#include "platform/program_folder.h"

#include <memory>

namespace velumo {

inline constexpr const char* accessTemplate = "export.mdb";
/// The one table of that template as it ships. No export keeps it.
inline constexpr const char* templateTable = "export";

/// Starts the job's Access file with whatever else the template holds. Add the tables, then commit it.
std::unique_ptr<AccessWriter> startAccessFile(const ProgramFolder& folder, ExportJob& job);

/// Starts the job's workbook with a template's headings. Each row has one value for each of the names.
std::unique_ptr<WorkbookWriter> startWorkbook(const ProgramFolder& folder, const QString& templateName,
                                              const QStringList& names, ExportJob& job);

} // namespace velumo
