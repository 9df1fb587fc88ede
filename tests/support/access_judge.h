// What mdbtools, a reader that we did not write, finds in an Access file.
#pragma once

#include "support/rows.h"

#include <QStringList>

namespace velumo::mdbtools {

/// The user tables, in the order of the catalogue.
QStringList tables(const QString& path);

/// Every value is a text or Null: a number has up to 16 digits ("31.5"), yes/no is "1" or "0", and a date is
/// "2025-01-31 00:00:00".
Rows rows(const QString& path, const QString& table);

QStringList columnNames(const QString& path, const QString& table);

/// Each column's name and type: "CODE Text(8)", "Notes Memo", and likewise YesNo, Integer, Long, Double,
/// Date.
QStringList columns(const QString& path, const QString& table);

/// The columns that have the property AllowZeroLength set.
QStringList columnsAllowingZeroLength(const QString& path, const QString& table);

/// The indexes by name, each as "INDEX name (CODE)", "UNIQUE INDEX name (CODE)" or "PRIMARY KEY (CODE)";
/// mdbtools does not tell the name of a primary key.
QStringList indexes(const QString& path, const QString& table);

} // namespace velumo::mdbtools
