// Reads the strings of a BIFF record, which may run on through the CONTINUE records that follow it.
#pragma once

#include "formats/records.h"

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

private:
    /// Moves to the next CONTINUE record when the body is used up, and tells whether it did.
    bool refill();
    QByteArray take(qsizetype count);

    ByteReader body_;
    RecordReader& following_;
};

} // namespace velumo::biff
