/*
 * Holds the current session, view and tagged flag, and reopens the record views when one of them
 * changes. Parameters and session settings are read from the database at each call, while session_
 * is a copy that only switchSession() and RefreshGrid() renew. begin() has to run first, since it
 * loads that copy. Operations that change what is listed set the members before openRecords(),
 * which builds its queries from them, and report the change by signal afterwards.
 */
#include "app/app_state.h"

#include "app/listings.h"
#include "formats/sql_types.h"

#include <QScopeGuard>

namespace velumo {

using Landing = RecordView::Landing;

AppState::AppState(ProgramFolder folder, Database store) : folder_(std::move(folder)), db_(std::move(store))
{
    // The views are made here but opened only in openRecords(). They are never replaced, so
    // windows may keep references to them and stay connected across sessions.
    for (auto& view : records_)
        view = std::make_unique<RecordView>(db_);
}

Value AppState::parameter(const QString& name) const
{
    return db_.scalar("SELECT " + quotedName(name) + " FROM PARMS_CL");
}

void AppState::setParameters(const Assignments& values)
{
    db_.update("PARMS_CL", values);
    Q_EMIT parametersChanged();
}

void AppState::begin()
{
    // Stores the state as state() resolves it, so that the parameter and the listings agree: " ak
    // " becomes "AK".
    for (const CodeSetId id : allCodeSets) {
        const CodeSet& set = codeSet(id);
        if (set.hasStates() && parameter(set.stateParameter) != state(id))
            setParameters({{set.stateParameter, state(id)}});
    }
    const QStringList names = sessionNames(db_);
    if (names.isEmpty())
        throw Error("The database has no session.");
    const QString stored = parameter("CURSES").text();
    switchSession(names.contains(stored) ? stored : names.first());
}

Value AppState::sessionSetting(const QString& name) const
{
    return db_.scalar("SELECT " + quotedName(name) + " FROM SESSIONS" +
                      where(isSession(session_.strCurSession)));
}

void AppState::setSessionSettings(const Assignments& values)
{
    db_.update("SESSIONS", values, isSession(session_.strCurSession));
    Q_EMIT sessionSettingsChanged();
}

void AppState::switchSession(const QString& name)
{
    // The new session is read into a local and checked first, and session_ is replaced only after
    // the commit, so an error up to then leaves the current session in place.
    Session next = readSession(db_, name);
    if (next.strSessionTable.compare(masterTable, Qt::CaseInsensitive) == 0)
        throw Error(QString("\"%1\" is not a working session.").arg(name));
    db_.table(next.strSessionTable);

    Transaction transaction(db_);
    // This bypasses setParameters(), so parametersChanged() is not emitted; listeners learn of the
    // switch from sessionSwitched() and refreshed().
    if (parameter("CURSES") != name)
        db_.update("PARMS_CL", {{"CURSES", name}});
    storeLocalityOf(next);
    transaction.commit();

    session_ = std::move(next);
    openRecords(Landing::FirstRow);
    Q_EMIT sessionSwitched();
    Q_EMIT refreshed();
}

/// The OPPS rows are found by the carrier and locality in the parameter row.
void AppState::storeLocalityOf(const Session& session)
{
    // Without a matching locality the stored carrier and locality stay as they are.
    const auto locality = localityOf(db_, session);
    if (locality && (parameter("CARRIER") != locality->carrier || parameter("Loc") != locality->code))
        db_.update("PARMS_CL", {{"CARRIER", locality->carrier}, {"Loc", locality->code}});
}

void AppState::setView(View view)
{
    // This covers the OPPS view too, whose listing reads the carrier and locality from the
    // parameters.
    if (codeSetOf(view) == CodeSetId::RBRVS)
        storeLocalityOf(session_);
    Q_EMIT viewLeaving();
    const View left = std::exchange(view_, view);
    const bool wasTagged = std::exchange(taggedOnly_, false);
    try {
        openRecords(Landing::SameRow);
    } catch (const Error&) {
        view_ = left;
        taggedOnly_ = wasTagged;
        // The guard runs after the old view has been reopened, and also if reopening throws, so
        // listeners are told in both cases which view is in place.
        const auto back = qScopeGuard([this] { Q_EMIT viewChanged(); });
        openRecords(Landing::SameRow);
        throw;
    }
    if (wasTagged)
        Q_EMIT taggedOnlyChanged();
    Q_EMIT viewChanged();
}

bool AppState::setTaggedOnly(bool tagged)
{
    // The count is taken on the full listing, whatever is shown now. taggedOnlyChanged() goes out
    // even when the request is refused, so that a control already switched on can be set back.
    const bool possible =
        !tagged ||
        (view_ != View::OPPS && db_.scalar(listing(codeSetOf(view_)).narrowed(isTagged).count()).isTrue());
    taggedOnly_ = tagged && possible;
    openRecords(Landing::SameRow);
    Q_EMIT taggedOnlyChanged();
    return possible;
}

Listing AppState::listing(CodeSetId id) const
{
    switch (id) {
    case CodeSetId::DME:
        return dmeListing(state(id));
    case CodeSetId::LAB:
        return labListing(state(id));
    case CodeSetId::JCD:
        return jCodeListing(state(id));
    case CodeSetId::ASC:
        return ascListing(wageIndex());
    case CodeSetId::DRG:
        return drgListing(baseRate());
    case CodeSetId::RBRVS:
        break;
    }
    return view_ == View::OPPS
               ? oppsListing(session_.pricing, parameter("CARRIER").text(), parameter("Loc").text())
               : sessionListing(session_.strSessionTable, session_.pricing);
}

/// Behind a companion set's view the main records stay open on all codes, for the detail panel and quick fee.
void AppState::openRecords(Landing landing)
{
    const CodeSetId shown = codeSetOf(view_);
    if (shown != CodeSetId::RBRVS)
        records(CodeSetId::RBRVS).open(listing(CodeSetId::RBRVS), landing);
    // Only the shown set is narrowed to tagged codes, and only the main records obey the landing
    // asked for; a companion set keeps its row even when the session is switched.
    records(shown).open(taggedOnly_ ? listing(shown).narrowed(isTagged) : listing(shown),
                        shown == CodeSetId::RBRVS ? landing : Landing::SameRow);
}

QString AppState::currentCode() const
{
    return currentRecords().value(codeSet(codeSetOf(view_)).codeColumn).text().trimmed();
}

void AppState::RefreshGrid()
{
    session_ = readSession(db_, session_.strCurSession);
    openRecords(Landing::SameRow);
    Q_EMIT refreshed();
}

QString AppState::state(CodeSetId id) const
{
    const CodeSet& set = codeSet(id);
    const Value stored = parameter(set.stateParameter);
    const QString name = stored.text().trimmed().toUpper();
    if (set.states.contains(name))
        return name;
    // A blank state is the first of the sorted state list; none at all, or an unknown one, the starting
    // state.
    return stored.isText() && name.isEmpty() ? "AK" : set.startingState;
}

std::vector<WageArea> readWageAreas(Database& db)
{
    std::vector<WageArea> areas;
    // wageIndex() treats a stored number as a position in this list, so a different order would
    // select other areas. The column holds ten-thousandths: 9875 gives 0.9875.
    for (const Row& row : db.rows(R"(SELECT "State Name", Notes, "Wage Index" FROM ASCWAGEINDEX
                                     WHERE "Wage Index" > 0 ORDER BY ST_Name, "State Name", rowid)"))
        areas.push_back({row[0].text(), row[1].text(), row[2].number().value_or(0) / 10000});
    return areas;
}

double AppState::wageIndex() const
{
    const std::vector<WageArea> areas = wageAreas();
    // Position 0 stands for the user's own index, which is kept in ASCuserdef, so only 1 up to the
    // last position picks an area. If ASCuserdef has no number, the first area's index is used, or
    // 1 when there are no areas.
    const qint64 chosen = parameter("ASCCURMSA").integer();
    if (chosen > 0 && chosen < std::ssize(areas))
        return areas[chosen].index;
    return parameter("ASCuserdef").number().value_or(areas.empty() ? 1 : areas.front().index);
}

double AppState::baseRate() const
{
    return parameter("DRGCURBASE").number().value_or(defaultDrgBaseRate);
}

} // namespace velumo
