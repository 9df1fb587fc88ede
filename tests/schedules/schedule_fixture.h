// What the tests of the schedule managers share.
#pragma once

#include "schedules/windows.h"
#include "support/gui.h"
#include "support/rows.h"
#include "support/test_desktop.h"

#include <QComboBox>

namespace velumo {

inline const QString percentageIsBlank =
    "The percentage increase/decrease box can not be blank.  If you enter a 0 "
    "(zero percent) you will copy the source to the destination.";
inline const QString percentageKeyRefused =
    "The percentage increase/decrease amount must be numeric.  Please re-enter.";
inline const QString needsBothFields =
    "The source and destination fields must both be selected.  Please correct.";
inline const QString schedulesChanged = "User defined schedules have been changed";

class ScheduleFixture : public TestDesktop, public testing::Test {
protected:
    ScheduleFixture() { defineScheduleWindows(windows); }

    /// Chooses by position; -1 is no entry.
    static void pick(const QWidget& window, const QString& list, int position)
    {
        control<QComboBox>(window, list).setCurrentIndex(position);
    }

    /// Presses Run and gives the messages.
    QStringList run(const QWidget& window)
    {
        click(window, "btn(0)");
        return prompts.takeTexts();
    }

    /// Columns, given with blanks between them, of the current session's row for a code.
    Row cells(const QString& codemod, const QString& columns)
    {
        Row values;
        for (const QString& column : columns.split(' '))
            values.push_back(cell(codemod, column));
        return values;
    }

    Rows firstSessionTable() { return db.rows("SELECT * FROM DATA0001"); }

    void switchToNewSession(const QString& name)
    {
        BuildSessionTable(db, "DATA0002", masterTable);
        addSessionRow(db, name, "DATA0002", defaultSession);
        db.update("SESSIONS", {{"S1NAME", "Payer A"}}, isSession(name));
        state.switchSession(name);
    }
};

} // namespace velumo
