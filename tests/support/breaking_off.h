// For showing that an operation which is broken off changes nothing.
#pragma once

#include "app/progress.h"
#include "db/database.h"

#include <chrono>
#include <functional>
#include <map>

namespace velumo {

/// The rows of every table, by its name.
std::map<QString, std::vector<Row>> allTablesOf(Database& db);

/// Runs an operation in a child process, on a connection of its own, and kills that process without warning
/// when the operation reports the given step. False if it never got so far.
bool killAtStep(qint64 step, const QString& store,
                const std::function<void(Database&, Progress&)>& operation);

/// An operation for a child process. It gets ready (opens its connection, say), calls `begun` and goes on.
using ChildOperation = std::function<void(const std::function<void()>& begun)>;

/// How long an operation takes in a child process from `begun` to its end. Throws when it fails.
std::chrono::microseconds durationInChild(const ChildOperation& operation);

/// Runs an operation in a child process and kills that process without warning so long after it has begun.
/// False if it had ended by then.
bool killAfter(std::chrono::microseconds delay, const ChildOperation& operation);

} // namespace velumo
