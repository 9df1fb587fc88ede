// The main window on the sample data, with every window that it opens replaced by a note of the request.
#pragma once

#include "main_window/commands.h"
#include "main_window/main_window.h"
#include "support/gui.h"
#include "support/test_desktop.h"
#include "ui/data_grid.h"

#include <QAction>
#include <QTest>

namespace velumo {

class MainWindow : public TestDesktop, public testing::Test {
protected:
    MainWindow()
    {
        for (const QString& name : windowsOpenedByName()) {
            windows.define(name, [this, name](const Desktop&, int variant) {
                opened += variant == 0 ? name : element(name, variant);
                return nullptr;
            });
        }
        activate(window);
    }

    void TearDown() override { EXPECT_THAT(prompts.takeTexts(), testing::IsEmpty()); }

    void show(View view) { choose(window, "cmboCurrentView", viewTitle(view)); }
    void enter(const QString& code) { type(window, "Text1(0)", code); }
    QString text(const QString& name) const { return textOf(window, name); }
    QString key() const
    {
        return state.currentRecords().value(codeSet(codeSetOf(state.view())).keyColumn).text();
    }

    /// Keys go to whichever control has the focus.
    void keys(const QString& typed)
    {
        for (const QChar symbol : typed) {
            QTest::keyClick(window.focusWidget(), symbol.toLatin1());
            settle();
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.focusWidget(), key, modifiers);
        settle();
    }

    QAction& menu(const QString& name) const { return control<QAction>(window, name); }
    DataGrid& grid() const
    {
        const auto grids = window.findChildren<DataGrid*>();
        return **std::ranges::find_if(grids, &QWidget::isVisible);
    }
    void clickColumn(int column) { clickCell(grid(), state.currentRecords().position(), column); }
    QString shownIn(int column) const { return cellText(grid(), state.currentRecords().position(), column); }

    /// Adds a session in Alabama, which has OPPS caps.
    void addAlabama()
    {
        BuildSessionTable(db, "DATA0002", masterTable);
        addSessionRow(db, "Alabama", "DATA0002", defaultSession);
        db.update("SESSIONS", {{"GEOLOC", "AL - ALABAMA"}, {"CURPRACGPCI", 0.88}, {"CURMALPGPCI", 0.6}},
                  isSession("Alabama"));
        Q_EMIT state.sessionListChanged();
    }

    QStringList opened;
    frmMain window{windows.desktop()};
};

} // namespace velumo
