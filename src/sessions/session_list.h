// Making, renaming and dropping sessions. Each operation is one transaction, and throws when it is refused.
#pragma once

#include "app/session.h"

namespace velumo {

inline constexpr int longestSessionName = 50;
/// The entry of the main window's session list that is no session.
inline constexpr const char* makeNewSessionEntry = "< - Make New Session - >";

/// Why a further session cannot have this name, as a message for the user; nothing if it can.
std::optional<QString> checkSessionName(Database& db, const QString& name);

struct NewSession {
    QString name;
    QString copyOf = defaultSession;
};

/// Copies a session's codes and settings under a new name. The current session stays the current one.
void createSession(Database& db, const NewSession& session);

/// Throws unless the session exists and is neither the current one nor "Default".
void requireIdleSession(Database& db, const QString& name);
/// Each takes only an idle session.
void renameSession(Database& db, const QString& name, const QString& newName);
void dropSession(Database& db, const QString& name);

} // namespace velumo
