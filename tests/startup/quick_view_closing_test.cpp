#include "find/find_dialog.h"
#include "startup/features.h"
#include "support/test_desktop.h"
#include "tagging/tag_window_traits.h"
#include "ui/window_registry.h"

namespace velumo {
namespace {

class QuickViewClosing : public TestDesktop, public testing::Test {
protected:
    QuickViewClosing()
    {
        defineFeatureWindows(windows);
        windows.setMainWindow(&main);
    }

    QWidget main;
};

/// The quick view stands in for the main window only until another window of the main window is worked in.
TEST_F(QuickViewClosing, TheSettingsScheduleFindAndTagWindowsCloseIt)
{
    QStringList closers{"frmRbrvs", "frmGridSet", "frmNewSession", "frmSchedules"};
    for (const CodeSetId set : allCodeSets) {
        closers += {findDialogName(set), tagWindowName(set)};
        if (set != CodeSetId::RBRVS)
            closers += "frmSchedules" + codeSet(set).table;
    }
    for (const QString& name : closers) {
        SCOPED_TRACE(name.toStdString());
        open(quickViewWindow);
        open(name);
        EXPECT_EQ(windows.find(quickViewWindow), nullptr);
        windows.closeAll();
    }
}

} // namespace
} // namespace velumo
