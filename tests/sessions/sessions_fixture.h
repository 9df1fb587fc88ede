// A desktop with this folder's windows.
#pragma once

#include "sessions/session_list.h"
#include "sessions/windows.h"
#include "support/gui.h"
#include "support/test_desktop.h"

namespace velumo {

class SessionsFixture : public TestDesktop, public testing::Test {
protected:
    SessionsFixture() { defineSessionWindows(windows); }

    /// Makes every such statement fail from now on; `what` is like "UPDATE ON PARMS_CL".
    void refuseWrites(const QString& what, const QString& when = "1")
    {
        db.execute(
            QString("CREATE TRIGGER refuse BEFORE %1 WHEN %2 BEGIN SELECT raise(ABORT, 'Refused'); END")
                .arg(what, when));
    }

    Row firstRow(const Sql& sql) { return db.rows(sql).at(0); }
};

} // namespace velumo
