// Turns rows of values into Jet's records and keys, converting each value to its column's type.
#pragma once

#include "formats/access/table_definition.h"
#include "formats/value.h"

#include <map>

namespace velumo::jet {

/// A Binary value is given as a text with one character for each byte.
class RowEncoder {
public:
    RowEncoder(PageFile& file, const Table& table);

    /// The record, valid until the next call. Long values are written to pages of their own on the way.
    BytesView record(const Row& row);
    void makeKey(Bytes& key, const Index& index, const Row& row) const;

    /// The pages of each long field, by its number.
    std::map<size_t, RowPages>& longValues() { return longValues_; }

    [[noreturn]] void refuse(const Field& field, const QString& reason) const;

private:
    double numberFor(const Field& field, const Value& value) const;
    QString textFor(const Field& field, const Value& value) const;
    void storeFixed(size_t offset, const Field& field, const Value& value);
    void appendVariable(size_t number, const Value& value);
    void appendLongValue(RowPages& pages, BytesView content);
    RowId writeChain(RowPages& pages, BytesView content);

    PageFile& file_;
    const Table& table_;
    size_t fixedEnd_ = sizeof(quint16);
    std::map<size_t, RowPages> longValues_;
    Bytes record_;
    size_t size_ = 0; ///< The part of record_ in use.
    Bytes presence_;
    std::vector<quint16> offsets_;
};

} // namespace velumo::jet
