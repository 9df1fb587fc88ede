// velumo-templates FOLDER: writes the Access and Excel templates that ship with the program.
#include "db/schema.h"
#include "formats/access/access_writer.h"
#include "formats/excel/workbook_writer.h"

#include <QDir>
#include <QTextStream>

namespace velumo {
namespace {

QStringList words(const char* text)
{
    return QString(text).split(' ');
}

const QStringList schedules = words("S1 S2 S3 S4 S5");
const QStringList frequencies = words("Freq1 Freq2 Freq3 Freq4 Freq5");

const QStringList sessionHeadings =
    words("Tag Codemod CPT Mod Status Desc NFTPERVU FTPERVU MRVU NFTTOTAL FTTOTAL QNPART QFPART NFRBPERVU "
          "FRBPERVU WORKZ NFRBTOTAL QNNPART QNLC QFNPART QFLC Global") +
    schedules + frequencies +
    words("NAIND NAFIND PCTCIND PREOP INTRAOP POSTOP MULTPROC BILATSURG ASSTSURG COSURG TEAMSURG PHYSSUPV "
          "ENDOBASE NOTUSEDIND NON_PE_OPPS FAC_PE_OPPS MAL_PE_OPPS USRDF Notes LDesc");

AccessTable sessionExportTable()
{
    const QStringList numbers = words("FTPERVU MRVU NFTTOTAL FTTOTAL NFRBPERVU FRBPERVU WORKZ NFRBTOTAL "
                                      "NON_PE_OPPS FAC_PE_OPPS MAL_PE_OPPS");
    AccessTable table{"export"};
    for (const QString& name : sessionHeadings) {
        if (schedules.contains(name) || frequencies.contains(name))
            table.columns.push_back({name + "_1", ColumnType::Double});
        else
            table.columns.push_back({name, numbers.contains(name) ? ColumnType::Double : ColumnType::Text});
    }
    return table;
}

void writeDatabase(const QString& path, const std::vector<AccessTable>& tables)
{
    AccessWriter file(path);
    for (const AccessTable& table : tables)
        file.addTable(table);
    file.commit();
}

void writeExportTemplates(const QDir& folder)
{
    writeDatabase(folder.filePath("export.mdb"), {sessionExportTable()});

    const std::pair<const char*, QStringList> workbooks[] = {
        {"export.xls", sessionHeadings},
        {"exportpre1.xls", words("CPT Mod Global Desc QNPART")},
        {"exportpre2.xls", words("CPT Mod Desc WORKZ NFTPERVU MRVU NFTTOTAL QNPART Global")},
        {"exportpre3.xls", words("CPT Mod Desc QFPART")},
        {"exportpre4.xls", words("CPT Mod Desc WORKZ FTPERVU MRVU FTTOTAL QFPART Global")},
        {"exportpre5.xls", words("CPT Mod Desc") + schedules},
        {"exportpre6.xls", words("CPT Mod Desc") + schedules + frequencies},
        {"elleg.xls", {"code", "Mod", "Allowed Amt"}},
    };
    for (const auto& [name, headings] : workbooks)
        WorkbookWriter(folder.filePath(name), headings).finish();
}

/// Access counts some characters twice, so a text gets more room than it has in the store.
AccessTable savedTable(const char* name, const char* source, const QStringList& names)
{
    const Columns& stored = findTable(source)->columns;
    AccessTable table{name};
    for (const QString& column : names) {
        const bool isFormatted = column == "NFTPERVU" || column.startsWith('Q');
        table.columns.push_back(
            {column, isFormatted ? ColumnType::Text : stored.at(indexOf(stored, column)).type});
    }
    return table;
}

void writeBackupTemplates(const QDir& folder)
{
    const QStringList codes =
        words("Tag Codemod CPT Mod Status Desc NFRBPERVU NFTPERVU FRBPERVU FTPERVU WORKZ MRVU NFRBTOTAL "
              "NFTTOTAL FTTOTAL QNPART QNNPART QNLC QFPART QFNPART QFLC Global") +
        schedules + frequencies +
        words(
            "NAIND NAFIND PCTCIND PREOP INTRAOP POSTOP MULTPROC BILATSURG ASSTSURG COSURG TEAMSURG PHYSSUPV "
            "ENDOBASE NOTUSEDIND USRDF Notes");
    const QStringList settings = words(
        "Session SESTAB CURCONVF CURCONVA curuseadj CURWORKGPCI CURPRACGPCI CURMALPGPCI S1NAME S2NAME "
        "S3NAME S4NAME S5NAME GEOLOC GDEC VelumoCOL F1NAME F2NAME F3NAME F4NAME F5NAME OPTName SelectZip");

    writeDatabase(folder.filePath("backup.mdb"), {savedTable("Data0000Bkp", masterTable, codes),
                                                  savedTable("SESSIONSBKP", "SESSIONS", settings)});
    writeDatabase(folder.filePath("backupAllSess.mdb"), {savedTable("allsessions", "SESSIONS", settings)});
}

} // namespace
} // namespace velumo

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "Usage: velumo-templates FOLDER\n";
        return 2;
    }
    try {
        const QDir folder(QFile::decodeName(argv[1]));
        velumo::writeExportTemplates(folder);
        velumo::writeBackupTemplates(folder);
        return 0;
    } catch (const std::exception& error) {
        QTextStream(stderr) << "velumo-templates: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
