// Reads Excel 4.0 worksheets and Excel 5.0 to 97-2003 workbooks.
#pragma once

#include "formats/sheet.h"

#include <QStringList>

#include <memory>

namespace velumo {

/// The sheet that was active when the file was saved, as a table whose first row gives the names. A number is
/// read with the places that its cell shows: $63.72 under "$#,##0.00" is 63.72, whatever more places it has,
/// and 12.5% is 0.125. Its sign and size are its own, however its format shows them: a zero shown "-" is 0,
/// and a negative number shown without its minus sign or in parentheses is negative. Under General, and under
/// the formats of fractions and exponents, it keeps all its places. A date or time is the text that its cell
/// shows, such as 1/15/2025 or 6:00 PM, so that no date passes for a fee; the section of the format that the
/// number falls in tells which it is, and the source tells which cells of a row are dates or times. A formula
/// gives its stored result; one that works out a number but was saved without it is the text "a formula
/// without its result". Truth values and errors are the texts that Excel shows, so that neither passes for a
/// fee. A FileError when the file is no workbook or not whole.
std::unique_ptr<SheetSource> openWorkbook(const QString& path);

/// What a cell reads as whose formula works out a number but was saved without it.
inline constexpr auto formulaWithoutResult = "a formula without its result";

/// The first row of a workbook, such as a template.
QStringList workbookHeadings(const QString& path);

} // namespace velumo
