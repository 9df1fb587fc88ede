/*
 * Makes and opens the store file. Creation writes the password hash, the tables of the schema and
 * the starting rows in one transaction. Opening goes from cheap tests to deeper ones: the file can
 * be read, its kind is known, an Access file is converted, and then checkStore looks at password
 * and tables.
 */
#include "db/store.h"

#include "db/access_conversion.h"
#include "db/schema.h"
#include "db/starting_rows.h"
#include "formats/database_file.h"
#include "platform/password_hash.h"
#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>

namespace velumo {
namespace {

constexpr const char* passwordTable = "_store";

// Runs before the kind is examined, so that a missing file and an unreadable one get their own
// messages.
void requireReadable(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw FileError(path, "The database is missing.");
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, "The database could not be opened (" + file.errorString() + ").");
}

/// Reads only the catalogue and two rows. Damage elsewhere is reported by the statement that meets it.
void checkStore(Database& db, const QString& password)
{
    // Asking for the write lock shows now, and not at the first edit, that another program has it.
    const Transaction probe(db);
    // This comes before the hash is read, since a query on a missing table would give only a
    // general SQL error.
    if (!db.hasTable(passwordTable))
        throw FileError(db.path(), "This is not a database of RBRVS Velumo.");
    if (!matchesDatabasePassword(db.scalar("SELECT password_hash FROM _store").text(), password)) {
        throw FileError(db.path(), QString("The database password is not valid. Check the setting %1.")
                                       .arg(settings::databasePassword.variable));
    }
    for (const TableDefinition& table : schema()) {
        if (!db.hasTable(table.name))
            throw FileError(db.path(), "The database is damaged: the table " + table.name + " is missing.");
    }
    if (!db.record("SELECT * FROM PARMS_CL"))
        throw FileError(db.path(), "The database is damaged: the table PARMS_CL is empty.");
}

} // namespace

Database createStore(const QString& path, const QString& password)
{
    // The size is 0 for a missing file as well as for an empty one, so both may be filled.
    if (QFileInfo(path).size() > 0)
        throw FileError(path, "The file exists already.");
    Database db(path, Database::Open::Create);
    {
        // The block ends the transaction's life before the database it works on is returned.
        Transaction transaction(db);
        createTable(db, {passwordTable, {{"password_hash"}}});
        db.insert(passwordTable, {{"password_hash", hashDatabasePassword(password)}});
        for (const TableDefinition& table : schema())
            createTable(db, table);
        addStartingRows(db);
        transaction.commit();
    }
    return db;
}

Database openStore(const QString& path, const QString& password)
{
    requireReadable(path);
    const DatabaseKind kind = databaseKindOf(path);
    if (kind == DatabaseKind::Unknown)
        throw FileError(path, "The file is damaged or is not a database of RBRVS Velumo.");
    // The conversion leaves its result under the same path, which is then opened and checked like
    // any other store.
    if (kind == DatabaseKind::Access)
        convertAccessStore(path, password);
    Database db(path, Database::Open::Existing);
    checkStore(db, password);
    return db;
}

bool holdsSampleData(Database& db)
{
    return db.scalar(R"(SELECT "Date" FROM DatesRBRVS)").text().contains("sample", Qt::CaseInsensitive);
}

} // namespace velumo
