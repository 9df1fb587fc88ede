// Three localities and four codes whose national fees can be worked out by hand.
#pragma once

#include "export/national/national_exports.h"
#include "export/windows.h"
#include "support/access_judge.h"
#include "support/test_desktop.h"

namespace velumo {

class NationalFixture : public TestDesktop, public testing::Test {
protected:
    NationalFixture()
    {
        defineExportWindows(windows);
        db.execute("DELETE FROM LOCATION");
        db.execute(R"(INSERT INTO LOCATION (ST, "DESC", CARRIER, LOCCODE, work, pract, malp) VALUES
                      ('AL', 'ALABAMA', '10112', '00', 1.017, 1.05, 0.8),
                      ('**', 'NATIONAL VALUES', '00000', '00', 1, 1, 1),
                      ('CA', 'BAY', '01112', '05', 1.5, 2, 0.5))");
        db.execute("DELETE FROM " + codes);
        db.execute("INSERT INTO " + codes +
                   R"( (CODEMOD, CPT, "MOD", WORKZ, NF98WORK, F98WORK, MRVU, Calcflag)
                   VALUES ('7104626', '71046', '26', 0.97, 1.2, 0.5, 0.07, 1),
                          ('NULL''S', 'NULL''S', NULL, NULL, 1, 1, 1, 1),
                          ('10001', '10001', '', 0, 1, 0, 0, 1),
                          ('10002', '10002', NULL, 1, 1, 1, 1, 0))");
        state.setSessionSettings({{"CURCONVF", 33.4009}, {"S1NAME", "Renamed plan"}});
        state.RefreshGrid();
    }

    /// The named columns of each row as mdbtools reads them, with "|" between them and "~" for Null.
    QStringList judge(const QString& table, const QStringList& names) const
    {
        const QStringList columns = mdbtools::columnNames(path, table);
        const QStringList types = mdbtools::columns(path, table);
        QStringList lines;
        for (const Row& row : mdbtools::rows(path, table)) {
            QStringList values;
            for (const QString& name : names) {
                const qsizetype position = columns.indexOf(name);
                // mdbtools prints a digit more than a Double is sure of: 74.82 as 74.81999999999999.
                const Value& printed = row.at(position);
                const Value value = types[position].endsWith(" Double") ? Value(printed.number()) : printed;
                values += value.isNull() ? "~" : value.text();
            }
            lines += values.join('|');
        }
        return lines;
    }

    const QString codes = state.session().strSessionTable;
    QString path = home.file("national.mdb");
};

} // namespace velumo
