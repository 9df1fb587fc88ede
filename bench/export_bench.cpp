// The session export of all codes and all columns, from the click on Continue to its message.
#include "export/export_run.h"
#include "export/windows.h"
#include "harness.h"
#include "national_data.h"
#include "support/gui.h"
#include "support/test_desktop.h"

#include <QFile>

namespace velumo {
namespace {

// The file name is all that differs between the CSV and the Access case; both click the same
// option.
void exportSession(benchmark::State& state, const QString& name)
{
    TestDesktop desktop(bench::nationalStore());
    defineExportWindows(desktop.windows);
    const QString path = bench::outputFile(name);
    Window* window = nullptr;
    // The untimed step opens the window and leaves it in `window` for the timed click, so it has
    // to run before every round.
    bench::measure(
        state,
        [&] {
            click(*window, "Command1(2)");
            // A round passes only if the export told exactly one text, fileExported; another text,
            // a further one or none throws.
            if (const QStringList told = desktop.prompts.takeTexts(); told != QStringList{fileExported})
                throw Error(told.join(' '));
        },
        [&] {
            QFile::remove(path);
            desktop.prompts.files = {{path}};
            window = &desktop.open("frmExportInfo");
            click(*window, "Option2(0)");
        });
}

void export_session_csv(benchmark::State& state)
{
    exportSession(state, "session.csv");
}
VELUMO_BENCHMARK(export_session_csv);

void export_session_access(benchmark::State& state)
{
    exportSession(state, "session.mdb");
}
VELUMO_BENCHMARK(export_session_access);

} // namespace
} // namespace velumo
