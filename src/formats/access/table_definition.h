// A table as Jet describes it, and the pages that hold that description.
#pragma once

#include "formats/access/page_file.h"

namespace velumo::jet {

struct Field {
    QString name;
    Type type;
    int maxLength = maxTextLength; ///< Of a Text or Binary field.
    bool allowZeroLength = true;
    bool holdsAccount = false; ///< A system field that names a user or a group.

    bool isLong() const { return type == Type::Memo || type == Type::LongBinary; }
    bool isVariable() const { return isLong() || type == Type::Text || type == Type::Binary; }
    /// The bytes taken in a row's fixed part. A yes/no value takes none: it is a bit of the Null mask.
    size_t fixedSize() const;
};

struct Index {
    QString name;
    std::vector<size_t> fields;
    bool unique = false;
    bool primary = false;
    bool required = false;
    bool ignoresNulls = false;
};

struct Table {
    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
    bool system = false;
};

/// Where the content of a written table lies.
struct TableContent {
    struct Maps {
        RowId pages = 0;
        RowId pagesWithRoom = 0;
    };
    struct Tree {
        PageNumber root = 0;
        RowId pages = 0;
        quint32 distinctKeys = 0;
    };

    quint32 rowCount = 0;
    Maps rows;
    std::vector<Tree> trees;                         ///< One for each index.
    std::vector<std::pair<size_t, Maps>> longValues; ///< By the number of each long field.
};

/// Writes a definition on the given page, and on further ones where it needs them.
void writeDefinition(PageFile& file, PageNumber page, const Table& table, const TableContent& content);

} // namespace velumo::jet
