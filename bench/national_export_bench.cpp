// The national exports of all codes at all localities, from the last click to the message.
#include "export/national/national_frame.h"
#include "export/windows.h"
#include "harness.h"
#include "national_data.h"
#include "support/gui.h"
#include "support/test_desktop.h"

#include <QFile>

namespace velumo {
namespace {

/// Times the last of some clicks on a button. The file is written into the program folder and kept
/// afterwards.
void runNational(benchmark::State& state, const QString& name, const QString& button, int clicks,
                 const QString& fileName)
{
    TestDesktop desktop(bench::nationalStore());
    defineExportWindows(desktop.windows);
    const QString path = desktop.home.file(fileName);
    Window* window = nullptr;
    bench::measure(
        state,
        [&] {
            click(*window, button);
            if (const QStringList told = desktop.prompts.takeTexts(); told != QStringList{exportSuccessful})
                throw Error(told.join(' '));
        },
        [&] {
            QFile::remove(path);
            desktop.prompts.files = {{path}};
            window = &desktop.open(name);
            for (int i = 1; i < clicks; ++i)
                click(*window, button);
        });
    const QString kept = bench::outputFile(fileName);
    QFile::remove(kept);
    QFile::rename(path, kept);
}

void export_national(benchmark::State& state)
{
    runNational(state, "frmExportWiz", "Command1(1)", 3, "NATRBRVS.mdb");
}
VELUMO_BENCHMARK(export_national);

void export_by_code(benchmark::State& state)
{
    runNational(state, "frmExportWiz2", "Command1", 1, "RBRVS_Lookup.mdb");
}
VELUMO_BENCHMARK(export_by_code);

void export_by_locality(benchmark::State& state)
{
    runNational(state, "frmExportWiz3", "Command1", 1, "RBRVS_FA_NF_Fee_By_Loc_Carrier.mdb");
}
VELUMO_BENCHMARK(export_by_locality);

} // namespace
} // namespace velumo
