// Reads a workbook with xlrd, so that no test of a file that we write leans on our own reader.
#pragma once

#include "support/rows.h"

#include <QString>

namespace velumo {

struct JudgedWorkbook {
    int version = 0; ///< 40 for Excel 4.0, 80 for Excel 97-2003.
    QString sheetName;
    Rows rows; ///< Headings first. A number cell is a number, a label a text, and an empty cell Null.
};

/// The only sheet of a workbook. Throws when xlrd refuses the file or complains of it.
JudgedWorkbook judgeWorkbook(const QString& path);

} // namespace velumo
