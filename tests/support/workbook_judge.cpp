#include "support/workbook_judge.h"

#include "support/testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velumo {

JudgedWorkbook judgeWorkbook(const QString& path)
{
    const QString output = outputOfPython(R"(
import io, json, sys, xlrd
complaints = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], logfile=complaints, formatting_info=True)
assert not complaints.getvalue(), complaints.getvalue()
[sheet] = book.sheets()
rows = [[None if kind == xlrd.XL_CELL_EMPTY else value
         for kind, value in zip(sheet.row_types(i), sheet.row_values(i))] for i in range(sheet.nrows)]
print(json.dumps({'version': book.biff_version, 'name': sheet.name, 'rows': rows}))
)",
                                          {path});
    const QJsonObject book = QJsonDocument::fromJson(output.toUtf8()).object();
    JudgedWorkbook judged{book["version"].toInt(), book["name"].toString()};
    for (const QJsonValue cells : book["rows"].toArray()) {
        Row& row = judged.rows.emplace_back();
        for (const QJsonValue cell : cells.toArray())
            row.push_back(cell.isNull()     ? Value()
                          : cell.isString() ? Value(cell.toString())
                                            : Value(cell.toDouble()));
    }
    return judged;
}

} // namespace velumo
