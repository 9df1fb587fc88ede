// The main window at national size. A case ends with the window painted, unless it says otherwise.
#include "harness.h"
#include "national_data.h"
#include "startup/program.h"
#include "support/gui.h"
#include "support/test_desktop.h"
#include "ui/data_grid.h"

#include <QTest>

namespace velumo {
namespace {

class OpenProgram : public TestDesktop {
public:
    OpenProgram() : TestDesktop(bench::nationalStore())
    {
        window.resize(1280, 800);
        activate(window);
    }

    frmMain window{windows.desktop()};
};

void start_to_grid(benchmark::State& state)
{
    TestDesktop installed(bench::nationalStore());
    installed.state.setParameters({{"SHOW_DISC", 0}});
    std::optional<Program> program;
    bench::measure(
        state,
        [&] {
            if (!program->start())
                state.SkipWithError("The program did not start.");
            settle();
        },
        [&] { program.emplace(installed.state.folder(), installed.prompts); });
}

void reprice(benchmark::State& state)
{
    OpenProgram program;
    BuildSessionTable(program.db, "DATA0002", masterTable);
    addSessionRow(program.db, "Other", "DATA0002", defaultSession);
    program.db.update("SESSIONS", {{"CURPRACGPCI", 1.2}}, isSession("Other"));
    Q_EMIT program.state.sessionListChanged();
    bool other = false;
    bench::measure(state, [&] {
        other = !other;
        choose(program.window, "Combo1", other ? "Other" : "My Session");
    });
}

/// This one ends when the detail panel is filled; the paint follows with the next frame.
void lookup(benchmark::State& state)
{
    OpenProgram program;
    QWidget& box = control(program.window, "Text1(0)");
    const QStringList codes =
        program.db.texts("SELECT CPT FROM DATA0001 WHERE rowid % 97 = 0 AND length(CPT) = 5");
    qsizetype round = 0;
    QString code;
    bench::measure(
        state, [&] { QTest::keyClick(&box, code.back().toLatin1()); },
        [&] {
            code = codes[round++ % codes.size()];
            type(program.window, "Text1(0)", code.chopped(1));
        });
    if (!textOf(program.window, "CodeDetailFrame").contains(code))
        state.SkipWithError("The code was not shown.");
}

void switch_view(benchmark::State& state)
{
    OpenProgram program;
    bench::measure(
        state, [&] { choose(program.window, "cmboCurrentView", "RBRVS"); },
        [&] { choose(program.window, "cmboCurrentView", "Lab Fees"); });
}

/// Pages through every code; what counts is the peak of memory.
void scroll_all_codes(benchmark::State& state)
{
    OpenProgram program;
    auto& grid = control<DataGrid>(program.window, "dbg");
    RecordView& codes = grid.records();
    bench::measure(state, [&] {
        codes.setPosition(0);
        while (codes.position() < codes.count() - 1) {
            QTest::keyClick(&grid, Qt::Key_PageDown);
            settle();
        }
    });
}

} // namespace

VELUMO_BENCHMARK(start_to_grid);
VELUMO_BENCHMARK(reprice);
VELUMO_BENCHMARK(lookup);
VELUMO_BENCHMARK(switch_view);
VELUMO_BENCHMARK(scroll_all_codes);

} // namespace velumo
