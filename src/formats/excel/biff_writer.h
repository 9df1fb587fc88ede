// Lays one sheet of labels and numbers out as the records of an Excel 4.0 or an Excel 97-2003 file.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace velumo::biff {

/// A sheet within the limits of the format that it is written in. Each text is held once.
struct Sheet {
    struct Cell {
        quint16 row;
        quint8 column;
        bool isText;
        quint32 text; ///< A position in `texts`.
        double number;
    };

    int rowCount = 0;
    int columnCount = 0;
    std::vector<Cell> cells; ///< Row by row, from left to right.
    QStringList texts;
};

/// A whole Excel 4.0 file. Its texts are in Windows-1252.
QByteArray worksheet4(const Sheet& sheet);

/// The workbook stream of an Excel 97-2003 file with this one sheet.
QByteArray workbook8(const Sheet& sheet, const QString& sheetName);

} // namespace velumo::biff
