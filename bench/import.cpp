// Importing five fees for every code of a national-size session from a text file.
#include "formats/text/text_writer.h"
#include "harness.h"
#include "import/import_command.h"
#include "national_data.h"
#include "support/test_desktop.h"

namespace velumo::bench {
namespace {

void writeFees(const QString& path, const std::vector<Row>& codes, int cents)
{
    TextWriter out(path);
    out.writeLine(u"CODE,MOD,S1,S2,S3,S4,S5");
    for (const Row& code : codes) {
        QString line = code[0].text() + ',' + code[1].text();
        for (int schedule = 1; schedule <= userColumnCount; ++schedule)
            line += ',' + QString::number(++cents / 100.0, 'f', 2);
        out.writeLine(line);
    }
    out.commit();
}

/// As the menu runs it, with the log and the grid's refresh.
void import_fees(benchmark::State& state)
{
    TestDesktop desktop(nationalStore());
    const QString table = desktop.db.table(desktop.state.session().strSessionTable);
    const std::vector<Row> codes = desktop.db.rows("SELECT CPT, MOD FROM " + table);
    const QString path = outputFile("import_fees.csv");
    int round = 0;
    measure(
        state, [&] { runImportCommand(desktop.windows.desktop(), feeImport()); },
        [&] {
            // Other values in each round, as the database does not write a row that stays the same.
            writeFees(path, codes, ++round);
            desktop.prompts.answers = {true};
            desktop.prompts.files = {{path}};
        });
    if (desktop.db.scalar("SELECT count(*) FROM " + table + " WHERE S5 > 0").integer() != std::ssize(codes))
        state.SkipWithError("Not every code got its fees.");
}
VELUMO_BENCHMARK(import_fees);

} // namespace
} // namespace velumo::bench
