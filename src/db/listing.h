// Which rows and fields of one table a grid, report or export shows, and in which order.
#pragma once

#include "db/sql.h"

#include <QStringList>

namespace velumo {

struct Field {
    Field(const char* column) : name(column) {}
    Field(QString column) : name(std::move(column)) {}
    Field(QString fieldName, Sql computed) : name(std::move(fieldName)), expression(std::move(computed)) {}

    bool isStored() const { return expression.isEmpty(); }

    QString name;
    Sql expression; ///< Empty for the table's own column of this name.
};

struct Listing {
    QString table;
    std::vector<Field> fields;
    Sql filter;
    QString order = "rowid";

    /// A field's number, whatever the case of its name; -1 when there is none.
    int indexOf(const QString& name) const;
    /// The same, but throws when there is none.
    int fieldNumber(const QString& name) const;
    /// The same rows with just the named fields; a name that is no field is a column of the table.
    Listing only(const QStringList& names) const;
    /// The rows that also meet a condition.
    Listing narrowed(const Sql& condition) const;

    Sql fieldList() const;
    /// " FROM table WHERE filter"
    Sql from() const;
    Sql select() const;
    Sql count() const;
};

} // namespace velumo
