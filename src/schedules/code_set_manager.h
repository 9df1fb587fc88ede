// The schedule manager of a companion code set, which copies or calculates its fees into a schedule.
#pragma once

#include "schedules/code_set_run.h"
#include "schedules/manager_controls.h"
#include "ui/window.h"

#include <QCheckBox>
#include <QRadioButton>

namespace velumo {

class frmSchedulesCodeSet : public Window {
public:
    frmSchedulesCodeSet(const Desktop& desktop, const CodeSetManager& manager);

private:
    void arrange();
    /// Also runs when the session or the view changes, so that the window names what it would write.
    void load();
    /// A run takes the state that is stored then, so the list follows it.
    void renameSources();
    void run();

    const CodeSetManager manager_;
    QLabel* const session_;
    QRadioButton* const copy_;
    QRadioButton* const calculate_;
    ChoiceList* const source_;
    ChoiceList* const destination_;
    PercentageBox* const percentage_;
    QWidget* const percentagePanel_;
    QCheckBox* const taggedOnly_;
};

} // namespace velumo
