#include "utilities/password.h"

#include "platform/password_hash.h"

namespace velumo {
namespace {

constexpr const char* passwordTable = "UserPassword";

QString stored(Database& db, const QString& column)
{
    return db.scalar("SELECT " + column + " FROM UserPassword ORDER BY rowid").text();
}

/// Unless it was built otherwise, SQLite leaves replaced bytes in the file.
void wipeWhatIsReplaced(Database& db)
{
    db.scalar("PRAGMA secure_delete = ON");
}

} // namespace

bool isPasswordSet(Database& db)
{
    return db.scalar("SELECT 1 FROM UserPassword").isTrue();
}

TextPair securityQuestions(Database& db)
{
    return {stored(db, "Question1"), stored(db, "Question2")};
}

bool isCurrentPassword(Database& db, const QString& typed)
{
    return matchesUserSecret(stored(db, "UPassword"), typed);
}

bool areRightAnswers(Database& db, const TextPair& typed)
{
    // Both are always checked, or the time taken would tell that the first is right.
    const bool first = matchesUserSecret(stored(db, "Answer1"), typed[0]);
    const bool second = matchesUserSecret(stored(db, "Answer2"), typed[1]);
    return first && second;
}

void storePassword(Database& db, const NewPassword& chosen)
{
    const bool replaces = isPasswordSet(db);
    const Assignments row{{"UPassword", hashUserSecret(chosen.password)},
                          {"PasswordON", replaces ? "Y" : "N"},
                          {"Question1", chosen.questions[0]},
                          {"Answer1", hashUserSecret(chosen.answers[0])},
                          {"Question2", chosen.questions[1]},
                          {"Answer2", hashUserSecret(chosen.answers[1])}};
    Transaction transaction(db);
    removePassword(db);
    db.insert(passwordTable, row);
    db.update("PARMS_CL", {{"RememberPwd", chosen.remember ? 1 : 0}, {"skippasswd", 0}});
    transaction.commit();
}

void removePassword(Database& db)
{
    wipeWhatIsReplaced(db);
    db.execute("DELETE FROM UserPassword");
}

void recordUnlock(Database& db, bool remember)
{
    Transaction transaction(db);
    db.update(passwordTable, {{"PasswordON", "N"}});
    db.update("PARMS_CL", {{"RememberPwd", remember ? 1 : 0}});
    transaction.commit();
}

} // namespace velumo
