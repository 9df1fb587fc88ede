// Small procedures that several features share.
#pragma once

#include <QString>

namespace velumo {

/// The text without double quotation marks, semicolons, colons and parentheses.
QString StripNameChars(QString text);

enum class PathCheck { Missing, Found, Pass };

/// Tests the folder that a full path names up to its last slash. A network path passes untested.
PathCheck CheckExportPath(const QString& path);

} // namespace velumo
