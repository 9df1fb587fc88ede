#include "backup/carry_over.h"

#include "app/session.h"
#include "backup/step_error.h"
#include "backup/user_columns.h"
#include "formats/database_file.h"
#include "platform/settings.h"

#include <span>

namespace velumo {
namespace {

std::unique_ptr<DatabaseFile> openPrior(const QString& path)
{
    return openDatabaseFile(path, settings::databasePassword.value(), FileSource::OurStore);
}

/// Older databases keep some of these numbers as text.
Value asStored(const Value& value)
{
    if (const auto number = value.number())
        return *number;
    return value.text().trimmed().isEmpty() ? Value() : value;
}

} // namespace

std::vector<PriorSession> priorSessions(const QString& path)
{
    const auto file = openPrior(path);
    ChosenColumns rows(file->open("sessions"), {"Session", "SESTAB"});
    std::vector<PriorSession> sessions;
    for (Row row; rows.next(row);) {
        if (!row[0].isNull() && row[0] != defaultSession)
            sessions.push_back({row[0].text(), row[1].text().trimmed()});
    }
    return sessions;
}

std::vector<Row> priorValues(const QString& path, const QString& table)
{
    const auto file = openPrior(path);
    const QString tooOld =
        "RBRVS prior to 2001 cannot be updated using this option.  Please contact support at " +
        settings::supportAddress.shown();
    ChosenColumns source = inStep(tooOld, [&] {
        return ChosenColumns(file->open(table), QStringList{"CODEMOD"} + scheduleAndFrequencyColumns());
    });

    std::vector<Row> rows;
    for (Row row; source.next(row);) {
        const auto values = std::span(row).subspan(1);
        if (std::ranges::none_of(values, [](const Value& value) { return value.number() > 0; }))
            continue;
        row[0] = row[0].text().trimmed();
        std::ranges::transform(values, values.begin(), asStored);
        rows.push_back(row);
    }
    return rows;
}

void carryOver(Database& db, const QString& table, const std::vector<Row>& rows, Progress& progress)
{
    progress.start(std::ssize(rows));
    Transaction transaction(db);
    Statement update = codeUpdate(db, table, scheduleAndFrequencyColumns());
    for (const Row& row : rows) {
        update.run(row);
        progress.step();
    }
    transaction.commit();
}

} // namespace velumo
