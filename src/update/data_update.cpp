#include "update/data_update.h"

#include "app/app_state.h"
#include "db/access_conversion.h"
#include "db/national_data.h"
#include "db/schema.h"
#include "formats/database_file.h"
#include "platform/settings.h"
#include "update/gap_update.h"
#include "update/national_tables.h"

namespace velumo {
namespace {

class UpdateFile {
public:
    explicit UpdateFile(const QString& path)
        : path_(path), file_(openDatabaseFile(path, settings::databasePassword.value()))
    {
        if (file_->isCutShort())
            throw FileError(path, "The file is cut short.");
        if (!hasRows(updateParameters))
            throw FileError(path, "This is not an update database of RBRVS Velumo.");
    }

    /// Null for one that it lacks.
    Value parameter(QStringView name) const
    {
        const auto source = file_->open(updateParameters);
        const int position = indexOf(source->columns(), name);
        Row row;
        return position >= 0 && source->next(row) ? row[position] : Value();
    }

    /// The national tables that it has rows for.
    QStringList tables() const
    {
        if (file_->hasTable(updateTableOf(masterTable)) && !hasRows(updateTableOf(masterTable)))
            throw FileError(path_, "The update would leave the code table empty.");
        QStringList tables = nationalTables();
        tables.removeIf([this](const QString& table) { return !hasRows(updateTableOf(table)); });
        if (tables.isEmpty())
            throw FileError(path_, "The update holds no data.");
        return tables;
    }

    void replace(Database& db, const QString& table) const
    {
        try {
            replaceNationalTable(db, table,
                                 *convertedRows(file_->open(updateTableOf(table)), *findTable(table)));
        } catch (const FileError&) {
            throw;
        } catch (const Error& error) {
            throw FileError(path_, QString("Table %1: %2").arg(updateTableOf(table), error.message()));
        }
    }

private:
    bool hasRows(const QString& table) const
    {
        Row row;
        return file_->hasTable(table) && file_->open(table)->next(row);
    }

    QString path_;
    std::unique_ptr<DatabaseFile> file_;
};

/// A session as it stood before the update.
struct Standing {
    Session session;
    std::optional<Locality> locality; ///< Nothing when its GPCIs were its own.
};

std::vector<Standing> standingsOf(Database& db)
{
    std::vector<Standing> standings;
    for (const QString& name : QStringList{defaultSession} + sessionNames(db)) {
        const Session session = readSession(db, name);
        standings.push_back({session, localityOf(db, session)});
    }
    return standings;
}

/// A locality is known again by its numbers, or by its name when another carrier has taken it over. Its name
/// may start with the state's name or with its code, as the user chose it. False when it is gone.
bool followLocality(Database& db, const QString& session, const Locality& locality)
{
    const auto found =
        db.record({R"(SELECT *, iif(ST = '**', "DESC", state || ' - ' || "DESC") AS geoloc FROM LOCATION
            WHERE (CARRIER = ?1 AND LOCCODE = ?2 OR ?3 COLLATE NOCASE IN (geoloc, ST || ' - ' || "DESC"))
                  AND work + pract + malp > 0
            ORDER BY CARRIER = ?1 AND LOCCODE = ?2 DESC, rowid)",
                   {locality.carrier, locality.code, locality.geoloc}});
    if (!found)
        return false;
    const Record& row = *found;
    // The name stays as the user knows it while the locality keeps its own.
    const qsizetype dash = locality.geoloc.indexOf('-');
    const bool keepsItsName = locality.geoloc.mid(dash < 0 ? 0 : dash + 2) == row["DESC"].text();
    db.update("SESSIONS",
              {{"CURWORKGPCI", row["work"]},
               {"CURPRACGPCI", row["pract"]},
               {"CURMALPGPCI", row["malp"]},
               {"GEOLOC", keepsItsName || row["geoloc"].isNull() ? locality.geoloc : row["geoloc"]}},
              isSession(session));
    return true;
}

/// The update's own factor, else the one that most of its codes carry.
std::optional<double> newFactor(Database& db, const UpdateFile& update, bool hasNewCodes)
{
    if (const auto factor = update.parameter(u"CURCONVF").number(); factor > 0)
        return factor;
    return hasNewCodes ? commonConversionFactor(db) : std::nullopt;
}

/// Gives the sessions that kept values of their own. The first standing is that of "Default".
QStringList followFactors(Database& db, const std::vector<Standing>& standings, std::optional<double> factor,
                          bool hasNewLocalities)
{
    if (factor)
        db.update("PARMS_CL", {{"CURCONVF", factor}});
    QStringList kept;
    for (const auto& [session, locality] : standings) {
        const bool hadDefaultFactor = session.dblConvFactor == standings.front().session.dblConvFactor;
        if (factor && hadDefaultFactor)
            db.update("SESSIONS", {{"CURCONVF", factor}}, isSession(session.strCurSession));
        const bool keptFactor = factor && !hadDefaultFactor && session.dblConvFactor != *factor;
        const bool keptGpcis =
            hasNewLocalities && !(locality && followLocality(db, session.strCurSession, *locality));
        if (keptFactor || keptGpcis)
            kept += session.strCurSession;
    }
    kept.removeOne(defaultSession);
    return kept;
}

/// The chosen wage area is stored as its place in a list that may have changed. When the area is gone, the
/// user's own index is chosen rather than some other area's.
void followWageArea(Database& db, const std::vector<WageArea>& before)
{
    const qint64 chosen = db.scalar("SELECT ASCCURMSA FROM PARMS_CL").integer();
    if (chosen <= 0 || chosen >= std::ssize(before))
        return;
    const std::vector<WageArea> areas = readWageAreas(db);
    auto found = std::ranges::find_if(areas, [&](const WageArea& area) {
        return area.name == before[chosen].name && area.notes == before[chosen].notes;
    });
    if (found == areas.end())
        found = std::ranges::find(areas, before[chosen].name, &WageArea::name);
    db.update("PARMS_CL", {{"ASCCURMSA", qint64{found == areas.end() ? 0 : found - areas.begin()}}});
}

void followCodes(Database& db, const QStringList& replaced, Progress& progress)
{
    const bool mergesGaps = isGapUpdateApplied(db);
    if (!replaced.contains(masterTable) && !(mergesGaps && replaced.contains("GAP")))
        return;
    if (mergesGaps)
        mergeGapCodes(db, masterTable);
    for (const QString& table : codeTablesOfSessions(db)) {
        if (table != masterTable)
            followMasterTable(db, table);
        progress.step();
    }
}

} // namespace

QDate updateDate(const QString& path)
{
    return UpdateFile(path).parameter(u"dataupdate").date();
}

QStringList applyDataUpdate(Database& db, const QString& path, Progress& progress)
{
    const UpdateFile update(path);
    const QStringList replaced = update.tables();

    Transaction transaction(db);
    const std::vector<Standing> standings = standingsOf(db);
    const std::vector<WageArea> wageAreas = readWageAreas(db);
    progress.start(replaced.size() + std::ssize(standings));
    for (const QString& table : replaced) {
        update.replace(db, table);
        progress.step();
    }

    const bool hasNewLocalities = replaced.contains("LOCATION");
    if (!replaced.contains("ZIP_GPCI") && (hasNewLocalities || replaced.contains("ZPLC")))
        deriveZipGpcis(db);
    if (replaced.contains("ASCWAGEINDEX"))
        followWageArea(db, wageAreas);
    followCodes(db, replaced, progress);
    const auto factor = newFactor(db, update, replaced.contains(masterTable));
    QStringList kept = followFactors(db, standings, factor, hasNewLocalities);
    if (const QDate date = update.parameter(u"dataupdate").date(); date.isValid())
        db.update("PARMS_CL", {{"dataupdate", date}});
    transaction.commit();
    return kept;
}

} // namespace velumo
