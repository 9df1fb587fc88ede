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

QString hashOf(const QString& secret, unsigned long long passes, size_t memory)
{
    startSodium();
    const QByteArray bytes = secret.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), bytes.constData(), bytes.size(), passes, memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("There is not enough memory to protect the password.");
    return QString::fromLatin1(hash.data());
}

bool matches(const QString& hash, const QString& secret)
{
    // A hash states its own cost, so one from a damaged file could ask for hours or gigabytes.
    static const QRegularExpression modestCost(R"(^\$argon2id\$v=\d+\$m=\d{1,5},t=\d,p=\d\$)");
    if (!modestCost.match(hash).hasMatch())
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
    return hashOf(password, 1, 4 << 20);
}

bool matchesDatabasePassword(const QString& hash, const QString& password)
{
    return matches(hash, password);
}

QString hashUserSecret(const QString& secret)
{
    return hashOf(folded(secret), crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

bool matchesUserSecret(const QString& hash, const QString& secret)
{
    return matches(hash, folded(secret));
}

} // namespace velumo
