// Reads the strings of a BIFF record, which may run on through the CONTINUE records that follow it.
#pragma once

#include "formats/records.h"

#include <vector>

namespace velumo::biff {

class StringReader {
public:
    /// Starts at what is left of a record's body; `following` stands just after that record.
    StringReader(ByteReader body, RecordReader& following) : body_(body), following_(following) {}

    bool atEnd() const;
    /// A string of single bytes, as before BIFF8.
    QString readBytes();
    /// A BIFF8 string, without its formatting.
    QString readUnicode();
    /// The same, added to the end of a text.
    void appendUnicode(QString& text);

private:
    /// Moves to the next CONTINUE record when the body is used up, and tells whether it did.
    bool refill();
    QByteArray take(qsizetype count);

    ByteReader body_;
    RecordReader& following_;
};

/// A workbook's shared strings. The short ones are held together, so that millions of one-letter strings
/// cost about their own characters and not an object each; each longer one is a text of its own, which the
/// cells that name it share.
class StringTable {
public:
    /// Those of an SST record, which runs on through the CONTINUE records that follow it.
    void read(ByteReader body, RecordReader& following);

    /// A string that a cell names by its number; DamagedData when there is none. A short one is made for
    /// each cell, as it costs about the cell itself, unless it was named lately.
    QString at(qsizetype index) const;

private:
    static constexpr quint32 isLong = 0x8000'0000;
    /// In 2 MB. A column that runs through more short texts than these makes one for each cell.
    static constexpr size_t keptMade = 65'536;

    struct LongString {
        QString text;
        quint32 shortEnd; ///< Where the short ones before it end.
    };

    quint32 endOf(quint32 entry) const { return entry & isLong ? long_[entry & ~isLong].shortEnd : entry; }

    QString short_;
    std::vector<LongString> long_;
    /// Of each string, where it ends in short_, or isLong and its place in long_.
    std::vector<quint32> entries_;

    struct Made {
        qsizetype index = -1;
        QString text;
    };
    /// Short strings named lately, each in the place of its number among keptMade.
    mutable std::vector<Made> made_;
};

} // namespace velumo::biff
