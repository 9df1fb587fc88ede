// What makes a set of tables a database: the header, and the system tables that list its objects and the
// permissions on them.
#pragma once

#include "formats/access/table_definition.h"

namespace velumo::jet {

class Catalogue {
public:
    /// Reserves the first pages of a file that is still empty.
    explicit Catalogue(PageFile& file);

    /// Whether a table, a system table included, has a name that Jet takes for this one.
    bool contains(const QString& name) const;
    void add(const Table& table, PageNumber page);
    /// Completes the file.
    void write();

private:
    struct Entry {
        QString name;
        PageNumber page;
        Bytes properties;
    };

    void writeObjects();
    void writePermissions();

    PageFile& file_;
    std::vector<Entry> tables_;
};

} // namespace velumo::jet
