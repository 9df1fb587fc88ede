// What the program calls itself.
#pragma once

#include <QString>

namespace velumo {

/// The title of message boxes.
inline const QString productName = QStringLiteral("RBRVS Velumo");
/// Starts the captions of most windows; it ends in a blank.
inline const QString strTitle = QStringLiteral("RBRVS Velumo® 2025 ");
inline const QString strDataYear = QStringLiteral("25");

/// "2.0.0"
QString productVersion();

} // namespace velumo
