// Salted Argon2id hashes, so that a secret can be checked without being stored.
#pragma once

#include <QString>

namespace velumo {

/// The hash of the database password. It is checked at every start, so it is a cheap one.
QString hashDatabasePassword(const QString& password);
bool matchesDatabasePassword(const QString& hash, const QString& password);

/// The hash of a password or answer that a person types. Case and surrounding blanks do not count.
QString hashUserSecret(const QString& secret);
bool matchesUserSecret(const QString& hash, const QString& secret);

} // namespace velumo
