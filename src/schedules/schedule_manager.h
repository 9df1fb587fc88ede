// The RBRVS schedule manager, which copies, clears, calculates and swaps schedules and frequencies.
#pragma once

#include "schedules/column_page.h"

#include <QTabWidget>

namespace velumo {

class frmSchedules : public Window {
public:
    explicit frmSchedules(const Desktop& desktop);

private:
    /// Also runs when the session or the view changes, so that the window names what it would write.
    void load();
    void run();
    ColumnPage& currentPage() const;

    QLabel* const session_;
    QTabWidget* const tabs_;
    SchedulePage* schedules_;
    FrequencyPage* frequencies_;
};

} // namespace velumo
