// Reads Excel 4.0 worksheets and Excel 5.0 to 97-2003 workbooks.
#pragma once

#include "formats/table.h"

#include <QStringList>

#include <memory>

namespace velumo {

/// The sheet that was active when the file was saved, as a table whose first row gives the names. Numbers are
/// as stored, not as displayed, and a formula gives its stored result. Truth values and errors are the texts
/// that Excel shows, so that neither passes for a fee. A FileError when the file is no workbook or not whole.
std::unique_ptr<RowSource> openWorkbook(const QString& path);

/// The first row of a workbook, such as a template.
QStringList workbookHeadings(const QString& path);

} // namespace velumo
