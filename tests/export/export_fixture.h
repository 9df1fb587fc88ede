// The export windows on the sample data, with a folder to export into.
#pragma once

#include "export/windows.h"
#include "support/gui.h"
#include "support/rows.h"
#include "support/test_desktop.h"

namespace velumo {

class ExportFixture : public TestDesktop, public testing::Test {
protected:
    ExportFixture() { defineExportWindows(windows); }

    /// Opens a window, picks options and exports to a path. Gives the messages.
    QStringList exportTo(const QString& path, const QString& window, const QStringList& options = {},
                         int variant = 0, int filter = 0);
    /// The same for a name in `out`, where the export must succeed. Gives the path.
    QString exported(const QString& name, const QString& window, const QStringList& options = {},
                     int variant = 0);

    /// Leaves two codes in the session: 71046-26, tagged and with every column filled, whose fees are 408.07,
    /// 387.67, 445.82, 354.73, 336.99 and 387.54; and 99213, with nothing but its code.
    void keepTwoCodes();
    qint64 counter() const { return state.parameter("ExportCnt").integer(); }

    ScratchFolder out;
};

/// Each line with CR LF after it.
QByteArray crlf(std::initializer_list<QByteArray> lines);

/// A text file's records as Python's csv module reads them; an empty field is Null.
Rows judgeCsv(const QString& path);

/// The only table of an Access file, which must have the given name: the columns, then the rows, with "|"
/// between the entries and "~" for Null. A column has its type after its name unless that is Text(255).
QStringList judgeAccess(const QString& path, const QString& table);

} // namespace velumo
