// Writes a new Access 2000 (Jet 4) database, one table after another, with the rows streaming through.
#pragma once

#include "formats/table.h"

#include <memory>
#include <optional>

namespace velumo {

/// An ascending index on one column. A primary one is unique too, and takes no Null.
struct AccessIndex {
    QString name;
    QString column;
    bool unique = false;
    bool primary = false;
};

struct AccessTable {
    QString name;
    Columns columns;
    std::vector<AccessIndex> indexes;
};

/// The target stays as it was until commit(). Every failure is a FileError that names it.
class AccessWriter {
public:
    explicit AccessWriter(const QString& path);
    ~AccessWriter();
    Q_DISABLE_COPY_MOVE(AccessWriter)

    /// Starts a table, and finishes the one before it. The sink lives as long as the writer.
    ///
    /// The sink converts as a database would: a number becomes its text in a text column, a numeric text its
    /// number in a number column, and a fraction is rounded in a whole-number column. It refuses a row with a
    /// value that it cannot convert or that is too long, or with a key that a unique index already has
    /// (whatever its case and trailing blanks); the table then goes on without that row. Indexed text must
    /// keep to the characters of Windows-1252.
    RowSink& addTable(AccessTable table);

    /// Finishes the last table, completes the database and gives it the target's name.
    void commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Why Access refuses this name for a table, a column or an index, as a sentence; nothing if it accepts it.
std::optional<QString> accessNameProblem(const QString& name);

} // namespace velumo
