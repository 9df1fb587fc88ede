// For showing that an operation which is broken off changes nothing.
#pragma once

#include "app/progress.h"
#include "db/database.h"

#include <functional>
#include <map>

namespace velumo {

/// The rows of every table, by its name.
std::map<QString, std::vector<Row>> allTablesOf(Database& db);

/// Runs an operation in a child process, on a connection of its own, and kills that process without warning
/// when the operation reports the given step. False if it never got so far.
bool killAtStep(qint64 step, const QString& store,
                const std::function<void(Database&, Progress&)>& operation);

} // namespace velumo
