// Fetches updates into the program folder from the server that the settings name. Where none is set or none
// answers, the failure is an FtpConnectionError.
#pragma once

#include "app/progress.h"
#include "platform/program_folder.h"

#include <QDate>

namespace velumo {

/// The date of the update on offer, from the server's status file.
QDate fetchOfferedDate(const ProgramFolder& home, Progress& progress);

/// Downloads the update database and gives its path.
QString fetchUpdate(const ProgramFolder& home, Progress& progress);

} // namespace velumo
