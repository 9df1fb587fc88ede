// The settings that do not belong in the database. Each is an environment variable, listed in the README.
#pragma once

#include <QString>

namespace velumo {

struct Setting {
    const char* variable;
    const char* fallback = "";

    QString value() const;
    /// The value. Without one, throws an Error that names the variable.
    QString required() const;
    /// The value as part of a text. Without one, a remark that names the variable.
    QString shown() const;
};

namespace settings {

inline constexpr Setting home{"VELUMO_HOME"};
inline constexpr Setting driveC{"VELUMO_DRIVE_C"};
inline constexpr Setting databasePassword{"VELUMO_DB_PASSWORD", "w5kq81hzt0p"};
inline constexpr Setting supportAddress{"VELUMO_SUPPORT_URL"};

inline constexpr Setting updatesPage{"VELUMO_UPDATES_URL"};
inline constexpr Setting tourPage{"VELUMO_TOUR_URL"};
inline constexpr Setting updateServer{"VELUMO_UPDATE_SERVER"};
inline constexpr Setting updateAccount{"VELUMO_UPDATE_ACCOUNT", "tovu"};
inline constexpr Setting updatePassword{"VELUMO_UPDATE_PASSWORD"};

} // namespace settings
} // namespace velumo
