// Saves every session's codes and settings as a new backup set.
#pragma once

#include "app/progress.h"
#include "db/database.h"
#include "platform/program_folder.h"

namespace velumo {

/// Throws a StepError, and then the previous set is as it was, unless the new one was whole and had
/// taken its place already (see backup_set.h).
void backUpSessions(Database& db, const ProgramFolder& home, Progress& progress);

} // namespace velumo
