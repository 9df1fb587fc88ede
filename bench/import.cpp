// Importing five fees for every code of a national-size session from a text file, and files built to cost.
#include "formats/database_file.h"
#include "formats/text/encoding.h"
#include "formats/text/text_writer.h"
#include "harness.h"
#include "import/import_command.h"
#include "national_data.h"
#include "support/gui.h"
#include "support/table_files.h"
#include "support/test_desktop.h"
#include "support/testing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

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

/// Runs the fee import on a file, as the menu does, and gives its closing message.
QString importFees(TestDesktop& desktop, const QString& path)
{
    desktop.prompts.answers = {true};
    desktop.prompts.files = {{path}};
    runImportCommand(desktop.windows.desktop(), feeImport());
    return desktop.prompts.takeTexts().last();
}

void writeBytes(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw Error("Cannot write " + path);
}

constexpr qsizetype fileSize = 16 << 20;

/// Two files of 16 MB that are only a heading: a code and millions of commas, refused for its columns, and
/// a code and millions of fees separated by semicolons, refused for them.
void import_wide_heading(benchmark::State& state)
{
    TestDesktop desktop;
    const QString commas = outputFile("import_wide_heading_commas.csv");
    const QString semicolons = outputFile("import_wide_heading_semicolons.csv");
    writeBytes(commas, "CODE" + QByteArray(fileSize, ',') + "\r\n100,1\r\n");
    writeBytes(semicolons, "CODE;" + QByteArray("S1;").repeated(fileSize / 3) + "\r\n100;1\r\n");
    measure(state, [&] {
        if (!importFees(desktop, commas).contains("more than 16384 columns") ||
            !importFees(desktop, semicolons).contains("separated by semicolons"))
            state.SkipWithError("A heading was not refused.");
    });
}
VELUMO_BENCHMARK(import_wide_heading);

/// A file of 16 MB whose one record is a code, a fee and 16 million commas.
void import_wide_line(benchmark::State& state)
{
    TestDesktop desktop;
    const QString path = outputFile("import_wide_line.csv");
    writeBytes(path, "CODE,S1\r\n100,1" + QByteArray(fileSize, ',') + "\r\n");
    measure(state, [&] {
        if (importFees(desktop, path) != "File imported successfully")
            state.SkipWithError("The fee was not imported.");
    });
}
VELUMO_BENCHMARK(import_wide_line);

/// A file of 16 MB whose 4.2 million records all lack their code, and so are each rejected: the log lists
/// the first million and counts the rest.
void import_rows_left_out(benchmark::State& state)
{
    TestDesktop desktop;
    const QString path = outputFile("import_rows_left_out.csv");
    const qsizetype records = (fileSize - 8) / 4;
    writeBytes(path, "CPT,S1\r\n" + QByteArray(",1\r\n").repeated(records - 1) + "100,1\r\n");
    measure(state, [&] {
        if (!importFees(desktop, path).contains("Some records were not imported."))
            state.SkipWithError("The records without a code were not told.");
    });
    const QString log = desktop.state.folder().file("ImportErr.log");
    const QString rest = QString("\"Not listed: %1 more rejections, %1 \u00D7 is not numeric\"\r\n")
                             .arg(records - 1 - 1'000'000);
    if (QFileInfo(log).size() < 32'000'000 || !contentOf(log).endsWith(toWindows1252(rest)))
        state.SkipWithError("The log lacks entries.");
    state.counters["log_MB"] = static_cast<double>(QFileInfo(log).size()) / (1 << 20);
}
VELUMO_BENCHMARK(import_rows_left_out);

/// 1,000,000 cells, 200 a row below CODE and S1, under a date format whose text is 112 characters long, as
/// the menu imports them: the dates beyond S1 are shown only where a row asks for them. plain_ms is the time
/// of the same cells under General.
void import_date_cells(benchmark::State& state)
{
    constexpr int cells = 1'000'000;
    const QString dated = outputFile("import_date_cells.xls");
    const QString general = outputFile("import_general_cells.xls");
    writeBytes(dated,
               workbookOfNumberFormats({R"(dddd, mmmm dd, yyyy ")" + QString(90, u'z') + u'"'}, 1, cells));
    writeBytes(general, workbookOfNumberFormats({"General"}, 1, cells));
    TestDesktop desktop;
    QElapsedTimer timer;
    timer.start();
    importFees(desktop, general);
    state.counters["plain_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    measure(state, [&] { importFees(desktop, dated); });
}
VELUMO_BENCHMARK(import_date_cells);

/// Runs SQL on a new SQLite file.
bool writeSqlite(const QString& path, const QString& sql)
{
    QFile::remove(path);
    sqlite3* connection = nullptr;
    const bool written =
        sqlite3_open(QFile::encodeName(path).constData(), &connection) == SQLITE_OK &&
        sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(connection);
    return written;
}

/// Runs the fee import of a SQLite file as the menu runs it, through the table chooser, and gives what it
/// told.
QString timeSqliteImport(benchmark::State& state, const QString& path)
{
    TestDesktop desktop;
    measure(
        state,
        [&] {
            const WhenShown chooser("frmTableSelect", [](QWidget& window) { click(window, "Command1(0)"); });
            runImportCommand(desktop.windows.desktop(), feeImport());
        },
        [&] {
            desktop.prompts.takeTexts();
            desktop.prompts.answers = {true};
            desktop.prompts.files = {{path}};
        });
    return desktop.prompts.takeTexts().join('|');
}

/// A SQLite table of 1,000 rows (1 MB) with a column added later, whose default of a million letters each
/// row reads: refused, as the menu runs it.
void import_long_default(benchmark::State& state)
{
    const QString path = outputFile("long_default.mdb");
    if (!writeSqlite(path, "CREATE TABLE Fees (CODE TEXT, S1 DOUBLE);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO Fees SELECT 10000 + i, 1.5 FROM n;"
                           "ALTER TABLE Fees ADD S2 TEXT DEFAULT '" +
                               QString(1'000'000, 'x') + "'"))
        state.SkipWithError("The SQLite file could not be written.");
    if (const QString message = timeSqliteImport(state, path); !message.contains("128 MB"))
        state.SkipWithError(("The file was not refused: " + message).toStdString().c_str());
}
VELUMO_BENCHMARK(import_long_default);

/// Writes a SQLite table Fees of codes of five letters that gains columns of fees later, none of them given.
bool writeCodesWithColumnsAdded(const QString& path, int rows, int added)
{
    QString sql =
        QString("CREATE TABLE Fees (CPT TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                "FROM n WHERE i < %1) INSERT INTO Fees SELECT printf('%05d', 10000 + i % 90000) FROM n;")
            .arg(rows);
    for (int i = 1; i <= added; ++i)
        sql += QString("ALTER TABLE Fees ADD S%1 REAL;").arg(i);
    return writeSqlite(path, sql);
}

/// 1,000,000 codes with 199 columns added later (13 MB), 200 million values: refused as the table is opened,
/// before its pages are checked or a row is read, as the menu runs it.
void import_too_wide_table(benchmark::State& state)
{
    const QString path = outputFile("too_wide_table.mdb");
    if (!writeCodesWithColumnsAdded(path, 1'000'000, 199))
        state.SkipWithError("The SQLite file could not be written.");
    if (const QString message = timeSqliteImport(state, path); !message.contains("40 million values"))
        state.SkipWithError(("The file was not refused: " + message).toStdString().c_str());
}
VELUMO_BENCHMARK(import_too_wide_table);

/// 100,000 codes with 199 columns added later and none given, 20 million values from 1.3 MB, the costliest
/// fee file that is read, read whole. plain_ms is the time of a plain file of its size, of codes, modifiers
/// and five fees stored in every row.
void read_wide_table(benchmark::State& state)
{
    const QString wide = outputFile("wide_table.db");
    const QString plain = outputFile("plain_table.db");
    if (!writeCodesWithColumnsAdded(wide, 100'000, 199) ||
        !writeSqlite(plain,
                     "CREATE TABLE Fees (CPT TEXT, MOD TEXT, S1 REAL, S2 REAL, S3 REAL, S4 REAL, S5 REAL);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 22000) "
                     "INSERT INTO Fees SELECT printf('%05d', 10000 + i), IIF(i % 3 = 0, '26', NULL), "
                     "i * 0.37, i * 0.41, i * 0.43, i * 0.47, i * 0.53 FROM n")) {
        state.SkipWithError("The SQLite files could not be written.");
        return;
    }
    measureReading(state, wide, 100'000, plain, "plain_ms");
}
VELUMO_BENCHMARK(read_wide_table);

/// A SQLite table of 100,000 codes to which 40 fees and a dozen texts with a default of 38 letters were added
/// later, none of them given in any row, read whole. filled_ms is the time of the same values stored in every
/// row, a file 45 times the size.
void read_added_columns(benchmark::State& state)
{
    constexpr int rows = 100'000;
    const QString numbers =
        QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(rows);
    const QString payer = "'Medicare Part B physician fee schedule'";
    QString declared;
    QString added;
    QString values;
    for (int i = 1; i <= 52; ++i) {
        const QString column =
            i <= 40 ? QString("S%1 REAL").arg(i) : QString("T%1 TEXT DEFAULT %2").arg(i).arg(payer);
        declared += ", " + column;
        added += "ALTER TABLE Fees ADD " + column + "; ";
        values += i <= 40 ? ", NULL" : ", " + payer;
    }
    const QString addedLater = outputFile("added_columns.db");
    const QString filled = outputFile("filled_columns.db");
    if (!writeSqlite(addedLater, "CREATE TABLE Fees (CPT TEXT); " + numbers +
                                     "INSERT INTO Fees SELECT printf('%05d', i) FROM n; " + added) ||
        !writeSqlite(filled, "CREATE TABLE Fees (CPT TEXT" + declared + "); " + numbers +
                                 "INSERT INTO Fees SELECT printf('%05d', i)" + values + " FROM n")) {
        state.SkipWithError("The SQLite files could not be written.");
        return;
    }
    measureReading(state, addedLater, rows, filled, "filled_ms");
}
VELUMO_BENCHMARK(read_added_columns);

/// A table "2025" of 100 codes beside 1,000,000 codes with 1,999 columns added later (13 MB), read whole as
/// any table is, by its own pages alone. word_ms is the time of the same table named Fees2025.
void read_year_table(benchmark::State& state)
{
    const QString path = outputFile("year_table.db");
    QString columns;
    for (int i = 1; i < 2'000; ++i)
        columns += QString(", S%1 REAL").arg(i);
    QString sql =
        "CREATE TABLE Wide (CPT TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 1000000) INSERT INTO Wide SELECT printf('%05d', 10000 + i % 90000) FROM n; "
        "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE Wide (CPT TEXT" +
        columns + ")' WHERE name = 'Wide'; PRAGMA writable_schema = OFF; PRAGMA schema_version = 9;";
    for (const char* name : {"2025", "Fees2025"}) {
        sql +=
            QString("CREATE TABLE \"%1\" (CODE TEXT, S1 DOUBLE); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                    "SELECT i + 1 FROM n WHERE i < 100) INSERT INTO \"%1\" SELECT 10000 + i, 1.5 FROM n;")
                .arg(name);
    }
    if (!writeSqlite(path, sql)) {
        state.SkipWithError("The SQLite file could not be written.");
        return;
    }
    const auto rowsOf = [&](const QString& table) {
        const auto source = openDatabaseFile(path)->open(table);
        qsizetype rows = 0;
        for (Row row; source->next(row);)
            ++rows;
        return rows;
    };
    QElapsedTimer timer;
    timer.start();
    rowsOf("Fees2025");
    state.counters["word_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    qsizetype read = 0;
    measure(state, [&] { read = rowsOf("2025"); });
    if (read != 100)
        state.SkipWithError("The table was not read whole.");
}
VELUMO_BENCHMARK(read_year_table);

/// The catalogue of a billing system beside a table Fees: 1,000 tables of 30 columns, each with three
/// triggers that keep a record of its changes, and 200 views, opened and Fees read.
void read_billing_catalogue(benchmark::State& state)
{
    QString columns;
    QString changes[2];
    QString shown;
    for (int i = 0; i < 30; ++i) {
        columns += QString(", Column%1 VARCHAR(50) NOT NULL DEFAULT ''").arg(i);
        for (const int old : {0, 1})
            changes[old] +=
                QString("%1'Column%2', %3.Column%2").arg(i == 0 ? "" : ", ").arg(i).arg(old ? "OLD" : "NEW");
        if (i < 15)
            shown += QString(", a.Column%1, b.Column%1").arg(i);
    }
    QString sql =
        "BEGIN; CREATE TABLE Audit (T TEXT, Op TEXT, Id INTEGER, Changed TEXT, At TEXT); CREATE TABLE "
        "Fees (CODE TEXT, S1 DOUBLE); INSERT INTO Fees VALUES ('99213', 88.95); ";
    for (int i = 0; i < 1'000; ++i)
        sql += QString("CREATE TABLE T%1 (Id INTEGER PRIMARY KEY%2); ").arg(i).arg(columns);
    sql += "PRAGMA writable_schema = ON; ";
    const auto entry = [&](const char* type, const QString& name, const QString& table, const QString& text) {
        sql += QString("INSERT INTO sqlite_schema VALUES ('%1', '%2', '%3', 0, '%4'); ")
                   .arg(type, name, table, QString(text).replace('\'', "''"));
    };
    for (int i = 0; i < 1'000; ++i) {
        for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
            const bool old = QByteArray(change) == "DELETE";
            entry("trigger", QString("T%1%2").arg(i).arg(change), QString("T%1").arg(i),
                  QString("CREATE TRIGGER T%1%2 AFTER %2 ON T%1 BEGIN INSERT INTO Audit VALUES ('T%1', '%2', "
                          "%3.Id, json_object(%4), CURRENT_TIMESTAMP); END")
                      .arg(i)
                      .arg(change)
                      .arg(old ? "OLD" : "NEW")
                      .arg(changes[old]));
        }
    }
    for (int v = 0; v < 200; ++v) {
        entry("view", QString("V%1").arg(v), QString("V%1").arg(v),
              QString("CREATE VIEW V%1 AS SELECT a.Id%2 FROM T%1 a JOIN T%3 b ON a.Id = b.Id WHERE a.Column4 "
                      "LIKE '%x%' ORDER BY a.Column1")
                  .arg(v)
                  .arg(shown)
                  .arg(v + 1));
    }
    const QString path = outputFile("billing_catalogue.db");
    if (!writeSqlite(path, sql + "COMMIT;")) {
        state.SkipWithError("The SQLite file could not be written.");
        return;
    }
    qsizetype read = 0;
    measure(state, [&] { read = readFees(path); });
    if (read != 1)
        state.SkipWithError("The table was not read whole.");
}
VELUMO_BENCHMARK(read_billing_catalogue);

/// A SQLite file of 100,000 empty tables (57 MB), refused for its catalogue as the table chooser opens it,
/// before SQLite has read all of it.
void open_many_tables(benchmark::State& state)
{
    const QString path = outputFile("many_tables.mdb");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.write(sqliteFileOfTables(100'000)) || !file.flush())
        state.SkipWithError("The SQLite file could not be written.");
    file.close();
    QString refusal;
    measure(state, [&] {
        try {
            openDatabaseFile(path);
        } catch (const FileError& error) {
            refusal = error.message();
        }
    });
    if (!refusal.contains("more than 20,000 entries"))
        state.SkipWithError("The file was not refused.");
}
VELUMO_BENCHMARK(open_many_tables);

/// A SQLite file of 19,000 empty tables, within what the catalogue may hold, opened as the table chooser
/// opens it: each table is looked at for generated columns and listed.
void open_tables(benchmark::State& state)
{
    constexpr int tables = 19'000;
    const QString path = outputFile("tables.mdb");
    writeBytes(path, sqliteFileOfTables(tables));
    qsizetype listed = 0;
    measure(state, [&] { listed = openDatabaseFile(path)->tables().size(); });
    if (listed != tables)
        state.SkipWithError("Not every table was listed.");
}
VELUMO_BENCHMARK(open_tables);

} // namespace

} // namespace velumo::bench
