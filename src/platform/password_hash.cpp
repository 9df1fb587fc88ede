#include "platform/password_hash.h"

#include "platform/error.h"

#include <QRegularExpression>

#include <array>

#include <sodium.h>

namespace velumo {
namespace {

void startSodium()
{
    if (sodium_init() < 0)
        throw Error("The password library could not be started.");
}

/// What working out a hash takes: so many passes over so much memory, in bytes.
struct Cost {
    unsigned long long passes;
    size_t memory;
};

constexpr Cost databaseCost{1, 4 << 20};
constexpr Cost userCost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
/// How many times the cost of the hashes that we make a stored one may ask for. The password of a file is
/// checked in a hundredth of a second at our own cost; a file's hash that asked for 9 passes over 98 MB would
/// take a second and 100 MB, twice over where no password is given.
constexpr unsigned long long mostTimesOurCost = 4;

QString hashOf(const QString& secret, Cost cost)
{
    startSodium();
    const QByteArray bytes = secret.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), bytes.constData(), bytes.size(), cost.passes, cost.memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("There is not enough memory to protect the password.");
    return QString::fromLatin1(hash.data());
}

bool matches(const QString& hash, const QString& secret, Cost ours)
{
    // A hash states its own cost, in passes and kilobytes, so one from a damaged file could ask for hours or
    // gigabytes. The lanes that it may name share its memory and cost nothing more.
    static const QRegularExpression stated(R"(^\$argon2id\$v=\d+\$m=(\d{1,5}),t=(\d),p=\d\$)");
    const QRegularExpressionMatch cost = stated.match(hash);
    if (!cost.hasMatch() || cost.captured(1).toULongLong() * cost.captured(2).toULongLong() >
                                mostTimesOurCost * ours.passes * (ours.memory >> 10))
        return false;
    startSodium();
    const QByteArray bytes = secret.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

QString folded(const QString& secret)
{
    return secret.trimmed().toCaseFolded();
}

} // namespace

QString hashDatabasePassword(const QString& password)
{
    return hashOf(password, databaseCost);
}

bool matchesDatabasePassword(const QString& hash, const QString& password)
{
    return matches(hash, password, databaseCost);
}

QString hashUserSecret(const QString& secret)
{
    return hashOf(folded(secret), userCost);
}

bool matchesUserSecret(const QString& hash, const QString& secret)
{
    return matches(hash, folded(secret), userCost);
}

} // namespace velumo
