// The constants of the Jet file format, and the byte-level helpers that its reader and writer share.
#pragma once

#include "formats/text/encoding.h"

#include <QDate>
#include <QStringView>
#include <QtEndian>

#include <string>
#include <string_view>

namespace velumo::jet {

using Bytes = std::string;
using BytesView = std::string_view;
using PageNumber = quint32;
/// A page number in the upper three bytes and a row of that page in the lowest.
using RowId = quint32;

constexpr size_t pageSize = 4096;
constexpr size_t maxColumns = 255;
constexpr size_t maxIndexes = 32;
constexpr int maxTextLength = 255;
constexpr PageNumber cataloguePage = 2;
/// The Windows language number of the "General" sort order.
constexpr quint32 generalSortOrder = 0x409;

constexpr BytesView signature{"\0\1\0\0Standard Jet DB\0", 20};
constexpr size_t passwordOffset = 0x42;
constexpr size_t creationDateOffset = 0x72;

/// Stands before a text that has one byte for each character.
constexpr BytesView compressionMark = "\xFF\xFE";

/// A memo's place in its row holds its length with one of these flags, or none for a chain of rows.
constexpr quint32 longValueInline = 0x80000000;
constexpr quint32 longValueInOneRow = 0x40000000;
constexpr size_t longValueHeaderSize = 12;
/// "LVAL", which pages of long values have in place of their table.
constexpr quint32 longValueOwner = 0x4C41564C;

enum class PageType : quint8 { Data = 1, Definition, IndexNode, IndexLeaf, UsageMap };

enum class Type : quint8 {
    YesNo = 1,
    Byte,
    Integer,
    Long,
    Currency,
    Single,
    Double,
    Date,
    Binary,
    Text,
    LongBinary,
    Memo,
    Guid = 15,
    Decimal
};

/// Dates are stored as days since this one.
inline QDate dayZero()
{
    return {1899, 12, 30};
}

constexpr RowId rowId(PageNumber page, size_t row)
{
    return page << 8 | static_cast<quint8>(row);
}

template <typename T>
void append(Bytes& bytes, std::type_identity_t<T> number)
{
    char raw[sizeof(T)];
    qToLittleEndian(number, raw);
    bytes.append(raw, sizeof(T));
}

template <typename T>
void appendBigEndian(Bytes& bytes, std::type_identity_t<T> number)
{
    char raw[sizeof(T)];
    qToBigEndian(number, raw);
    bytes.append(raw, sizeof(T));
}

template <typename T>
void store(Bytes& bytes, size_t offset, std::type_identity_t<T> number)
{
    qToLittleEndian(number, bytes.data() + offset);
}

inline void appendUtf16(Bytes& bytes, QStringView text)
{
    const QString whole = wellFormed(text.toString());
    const size_t start = bytes.size();
    bytes.resize(start + 2 * whole.size());
    qToLittleEndian<quint16>(whole.utf16(), whole.size(), bytes.data() + start);
}

/// A name is its length in bytes followed by its characters.
inline void appendName(Bytes& bytes, QStringView name)
{
    append<quint16>(bytes, 2 * name.size());
    appendUtf16(bytes, name);
}

inline Bytes blankPage(PageType type)
{
    Bytes page(pageSize, 0);
    page[0] = static_cast<char>(type);
    page[1] = 1;
    return page;
}

} // namespace velumo::jet
