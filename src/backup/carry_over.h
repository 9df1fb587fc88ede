// Copies the schedules and frequencies of a session in a prior year's database, which is only read.
#pragma once

#include "app/progress.h"
#include "db/database.h"

namespace velumo {

struct PriorSession {
    QString name;
    QString table;
};

/// Without "Default". The file may be an Access database or a store of our own.
std::vector<PriorSession> priorSessions(const QString& path);

/// The rows of a prior table that have a value above zero, each as its code and its ten values.
std::vector<Row> priorValues(const QString& path, const QString& table);

/// Writes such rows into the codes that a session table has. Zeros are copied; empty values are not.
void carryOver(Database& db, const QString& table, const std::vector<Row>& rows, Progress& progress);

} // namespace velumo
