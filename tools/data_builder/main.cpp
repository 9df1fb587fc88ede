#include "data_builder/builder.h"
#include "data_builder/update_writer.h"
#include "platform/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Written out whole: the toolkit's own help lays the argument names out in too narrow a column.
constexpr const char* help = R"(Usage: velumo-data [--quiet] [--update] SOURCE_FOLDER OUTPUT_FILE

Builds a new rbrvs.mdb for RBRVS Velumo from the files in a folder.

From Medicare's physician fee schedule release, exactly as published:
  PPRRVU*.csv   codes, relative values, conversion factor, release date
  GPCI*.csv     localities and their cost indices
  *LOCCO.csv    the localities' counties
  ZIP5*.txt     ZIP codes
  OPPSCAP*.csv  OPPS caps
For any table:
  <TABLE>.csv   a heading line with the table's column names, then its rows

A table without a source stays empty but for the rows that the program needs.
Other files are passed over.
The database password is taken from VELUMO_DB_PASSWORD when that is set.

With --update the result is an update database, for Help > Upgrades > Data Upgrade
in the program. It holds only the tables that have a source, and has no password.

OUTPUT_FILE must not exist: it is never replaced.

Options:
  -h, --help     Show this help.
  -q, --quiet    Do not list the files that were read.
  --update       Write an update database instead.
)";

} // namespace

int main(int argc, char** argv)
{
    using namespace velumo;

    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{{"h", "help"}, "Show this help."},
                       {{"q", "quiet"}, "Do not list the files that were read."},
                       {"update", "Write an update database instead."}});
    parser.process(application);
    if (parser.isSet("help")) {
        QTextStream(stdout) << help;
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << help;
        return 2;
    }

    try {
        const auto loaded = parser.isSet("update")
                                ? buildUpdate(arguments[0], arguments[1])
                                : buildStore(arguments[0], arguments[1], settings::databasePassword.value());
        if (!parser.isSet("quiet")) {
            for (const LoadedSource& source : loaded)
                QTextStream(stdout) << source.fileName << ": " << source.table << " has " << source.tableRows
                                    << " rows\n";
        }
        return 0;
    } catch (const std::exception& error) {
        QTextStream(stderr) << "velumo-data: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
