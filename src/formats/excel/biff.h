// The numbers of Excel's binary file format, BIFF, that the reader and the writer share. BIFF4 is Excel 4.0,
// BIFF5 is Excel 5.0 and 95, and BIFF8 is Excel 97-2003.
#pragma once

#include <QtGlobal>

namespace velumo::biff {

/// A name that ends in 4 is the record's BIFF4 form.
enum RecordType : quint16 {
    Formula = 0x0006,
    Eof = 0x000A,
    Dates1904 = 0x0022,
    FilePassword = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    BoundSheet = 0x0085,
    MultipleRk = 0x00BD,
    RichLabel = 0x00D6,
    Xf = 0x00E0,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    Dimensions = 0x0200,
    Number = 0x0203,
    Label = 0x0204,
    BoolOrError = 0x0205,
    FormulaText = 0x0207,
    Font4 = 0x0231,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Formula4 = 0x0406,
    Bof4 = 0x0409,
    Format4 = 0x041E,
    Xf4 = 0x0443,
    Bof = 0x0809,
};

/// What a BOF record opens.
enum Substream : quint16 { Globals = 0x0005, Worksheet = 0x0010 };

inline constexpr quint16 version8 = 0x0600;

/// The bits of the byte that follows the length of a BIFF8 string.
enum StringFlag : quint8 { Wide = 0x01, Phonetic = 0x04, Rich = 0x08 };

} // namespace velumo::biff
