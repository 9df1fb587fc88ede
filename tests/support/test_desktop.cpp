#include "support/test_desktop.h"

#include "app/listings.h"
#include "db/store.h"
#include "platform/settings.h"
#include "support/gui.h"

namespace velumo {
namespace {

Database furnishedStore(const ProgramFolder& folder, const QString& newStore)
{
    if (!newStore.isEmpty())
        QFile::copy(newStore, folder.store());
    folder.furnish();
    Database db = openStore(folder.store(), settings::databasePassword.value());
    SetupTables(db, "My Session", {.geoloc = "NATIONAL VALUES", .carrier = "00000", .code = "00"});
    return db;
}

} // namespace

TestDesktop::TestDesktop(const QString& newStore)
    : state(ProgramFolder(home.path()), furnishedStore(ProgramFolder(home.path()), newStore))
{
    state.begin();
}

Window& TestDesktop::open(const QString& name, int variant)
{
    windows.open({name, Instance::Fresh, Modality::Modeless, variant});
    Window* window = windows.find(name);
    if (!window)
        throw Error(name + " did not open.");
    activate(*window);
    return *window;
}

Value TestDesktop::cell(const QString& codemod, const QString& column)
{
    const Session& session = state.session();
    return db.scalar(sessionListing(session.strSessionTable, session.pricing)
                         .only({column})
                         .narrowed(holdsCode("CODEMOD", codemod))
                         .select());
}

void TestDesktop::setCells(const QString& codemod, const Assignments& values)
{
    if (db.update(state.session().strSessionTable, values, holdsCode("CODEMOD", codemod)) != 1)
        throw Error("The session has no code " + codemod);
    state.records(CodeSetId::RBRVS).refresh();
}

} // namespace velumo
