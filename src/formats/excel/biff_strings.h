// Reads the strings of a BIFF record, which may run on through the CONTINUE records that follow it.
#pragma once

#include "formats/records.h"

#include <unordered_map>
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

/// A workbook's shared strings, their characters held together, so that millions of one-letter strings cost
/// about their own characters and not an object each.
class StringTable {
public:
    /// Those of an SST record, which runs on through the CONTINUE records that follow it.
    void read(ByteReader body, RecordReader& following);

    /// A string that a cell names by its number; DamagedData when there is none. A string longer than a short
    /// code is made once, however many cells name it, and so is held again beside the others; a short one is
    /// made for each cell, as it costs about the cell itself.
    QString at(qsizetype index);

private:
    QString texts_;
    std::vector<quint32> ends_; ///< Of each string in texts_.
    std::unordered_map<quint32, QString> made_;
};

} // namespace velumo::biff
