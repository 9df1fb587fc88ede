/*
 * Helpers for the export tests. exportTo() runs an export through its windows and returns the
 * messages; exported() adds the check for success and gives the path of the file. keepTwoCodes()
 * first reduces the session's table to a nearly empty row and a full one. The judge functions read
 * the result with Python and mdbtools, so the exporter is not checked by its own code.
 */
#include "export_fixture.h"

#include "support/access_judge.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velumo {

QStringList ExportFixture::exportTo(const QString& path, const QString& window, const QStringList& options,
                                    int variant, int filter)
{
    // With an empty path no file is queued for the prompt.
    if (!path.isEmpty())
        prompts.files += ChosenFile{path, filter};
    const auto work = [&](QWidget& shown) {
        for (const QString& option : options)
            click(shown, option);
        // The button that starts the export has index 2 in windows that have one, and index 1 in
        // the others.
        click(shown, shown.findChild<QWidget*>("Command1(2)") ? "Command1(2)" : "Command1(1)");
    };
    if (window == "frmPredefinedExport") {
        const Window& opener = open("frmExportInfo");
        // This window is reached through frmExportInfo, so the work must be registered before the
        // click that shows it. The variant has no effect on this path.
        const WhenShown predefined(window, work);
        click(opener, "Option2(2)");
    } else {
        work(open(window, variant));
    }
    return prompts.takeTexts();
}

QString ExportFixture::exported(const QString& name, const QString& window, const QStringList& options,
                                int variant)
{
    // A file left from an earlier export could otherwise pass for the new one.
    QFile::remove(out.file(name));
    EXPECT_THAT(exportTo(out.file(name), window, options, variant),
                testing::ElementsAre(testing::AnyOf("File exported successfully", "Export Completed")));
    return out.file(name);
}

void ExportFixture::keepTwoCodes()
{
    const QString table = state.session().strSessionTable;
    db.execute("DELETE FROM " + table);
    db.insert(table, {{"CODEMOD", "99213"}, {"CPT", "99213"}});
    // This clears S1 and Calcflag in the first row, so it must run before the second insert, whose
    // 45.5 and 1 it would wipe out.
    db.execute("UPDATE " + table + " SET S1 = NULL, Calcflag = NULL");
    // The texts hold quotes, commas, an accent and a line break, which an export has to escape or
    // encode. The numbers include a negative, a zero and one with three decimals.
    db.insert(table, {{"Tag", "+"},
                      {"CODEMOD", "7104626"},
                      {"CPT", "71046"},
                      {"MOD", "26"},
                      {"Status", "A"},
                      {"NOTUSEDIND", "u"},
                      {"WORKZ", 7.17},
                      {"Desc", "Chest, \"two\" views"},
                      {"NF98WORK", 4.5},
                      {"LDESC", "A \"long\" café"},
                      {"F98WORK", 2.9},
                      {"Notes", "See \"a\"\r\nb"},
                      {"MRVU", 0.55},
                      {"Calcflag", 1},
                      {"NFBPERVU", 9},
                      {"FBPERVU", 8},
                      {"NFRBPERVU", 1.1},
                      {"FRBPERVU", 1.2},
                      {"NFTPERVU", 0.25},
                      {"FTPERVU", 0.5},
                      {"NFRBTOTAL", 1.3},
                      {"FRBTOTAL", 1.4},
                      {"NFTTOTAL", 12},
                      {"FTTOTAL", 10.6},
                      {"NAIND", "na"},
                      {"NAFIND", "nf"},
                      {"PCTCIND", "pc"},
                      {"Global", "090"},
                      {"PREOP", "0.1"},
                      {"INTRAOP", "0.7"},
                      {"POSTOP", "0.2"},
                      {"MULTPROC", "m"},
                      {"BILATSURG", "b"},
                      {"ASSTSURG", "a"},
                      {"COSURG", "c"},
                      {"TEAMSURG", "t"},
                      {"PHYSSUPV", "09"},
                      {"BMIND", "x"},
                      {"BMCODE", "y"},
                      {"ENDOBASE", "45378"},
                      {"CALCIND", "z"},
                      {"USRDF", "a,b"},
                      {"S1", 45.5},
                      {"S2", 100},
                      {"S3", 0},
                      {"S4", 1234.567},
                      {"S5", -2.5},
                      {"Freq1", 1},
                      {"Freq2", 2},
                      {"Freq3", 3},
                      {"Freq4", 4},
                      {"Freq5", 5},
                      {"NON_PE_OPPS", 2.1},
                      {"FAC_PE_OPPS", 2.2},
                      {"MAL_PE_OPPS", 0.03}});

    // With the second row these factors give a first fee of (7.17 × 1.013 + 4.5 × 0.998 + 0.55 ×
    // 0.842) × 33.4009 = 408.07.
    Assignments settings{
        {"CURCONVF", 33.4009}, {"CURWORKGPCI", 1.013}, {"CURPRACGPCI", 0.998}, {"CURMALPGPCI", 0.842}};
    for (int i = 1; i <= userColumnCount; ++i) {
        settings.emplace_back(QString("S%1NAME").arg(i), QString("Plan %1").arg(i));
        settings.emplace_back(QString("F%1NAME").arg(i), QString("Use %1").arg(i));
    }
    state.setSessionSettings(settings);
    // The rows were changed directly in the database, so the grid has to be read again.
    state.RefreshGrid();
}

QByteArray crlf(std::initializer_list<QByteArray> lines)
{
    // The join puts line ends between the lines only; the last line needs its own.
    return QByteArrayList(lines).join("\r\n") + "\r\n";
}

Rows judgeCsv(const QString& path)
{
    // The strict mode makes Python fail on malformed quoting, and newline='' keeps line breaks
    // inside a field as they are.
    const QString json = outputOfPython("import csv, json, sys\n"
                                        "file = open(sys.argv[1], encoding='cp1252', newline='')\n"
                                        "print(json.dumps(list(csv.reader(file, strict=True))))",
                                        {path});
    Rows rows;
    for (const auto record : QJsonDocument::fromJson(json.toUtf8()).array()) {
        rows.emplace_back();
        // An empty field becomes null, since CSV read this way does not tell an empty text from a
        // missing value.
        for (const auto field : record.toArray())
            rows.back().push_back(field.toString().isEmpty() ? Value() : field.toString());
    }
    return rows;
}

QStringList judgeAccess(const QString& path, const QString& table)
{
    EXPECT_EQ(mdbtools::tables(path), QStringList{table});
    // The first line names the columns. The usual " Text(255)" is removed, so a type shows only
    // where it differs. In the rows a null appears as ~, which keeps it apart from an empty text.
    QStringList lines{mdbtools::columns(path, table).join('|').remove(" Text(255)")};
    for (const Row& row : mdbtools::rows(path, table)) {
        QStringList values;
        for (const Value& value : row)
            values += value.isNull() ? "~" : value.text();
        lines += values.join('|');
    }
    return lines;
}

} // namespace velumo
