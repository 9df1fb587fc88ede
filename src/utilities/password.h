// The optional password that locks the program, and the two security questions that stand in for it. The
// password and the answers are stored as hashes only; their case and surrounding blanks do not count.
#pragma once

#include "db/database.h"

#include <array>

namespace velumo {

/// One text for each security question.
using TextPair = std::array<QString, 2>;

struct NewPassword {
    QString password;
    TextPair questions;
    TextPair answers;
    bool remember = false;
};

bool isPasswordSet(Database& db);
/// Empty texts while no password is set.
TextPair securityQuestions(Database& db);

/// Both are false while no password is set.
bool isCurrentPassword(Database& db, const QString& typed);
bool areRightAnswers(Database& db, const TextPair& typed);

/// Sets the password or replaces it. Nothing of what it replaces stays in the file.
void storePassword(Database& db, const NewPassword& chosen);
void removePassword(Database& db);

/// Notes that the lock was opened, and whether it may open without the password from now on.
void recordUnlock(Database& db, bool remember);

} // namespace velumo
