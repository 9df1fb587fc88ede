/*
 * Turns the command line into one call: the folder and the database path go to buildStore(), or to
 * buildUpdate() with --update, and the sources that come back are listed on stdout. Errors and the
 * usage text for a wrong number of arguments go to stderr. The exit code is 0 for success, 1 when
 * the build throws and 2 when there are not exactly two arguments.
 */
#include "data_builder/builder.h"
#include "data_builder/update_writer.h"
#include "platform/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr const char* description = R"(Builds a new rbrvs.mdb for RBRVS Velumo from the files in a folder.

From Medicare's physician fee schedule release, exactly as published:
  PPRRVU*.csv   codes, relative values, conversion factor, release date
  GPCI*.csv     localities and their cost indices
  *LOCCO.csv    the localities' counties
  ZIP5*.txt     ZIP codes
  OPPSCAP*.csv  OPPS caps
For any table:
  <TABLE>.csv   a heading line with the table's column names, then its rows

A table without a source stays empty. Other files are passed over.
The database password is taken from VELUMO_DB_PASSWORD when that is set.

With --update the result is an update database, for Help > Upgrades > Data Upgrade
in the program. It holds only the tables that have a source, and has no password.)";

} // namespace

int main(int argc, char** argv)
{
    using namespace velumo;

    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addOptions({{{"h", "help"}, "Show this help."},
                       {{"q", "quiet"}, "Do not list the files that were read."},
                       {"update", "Write an update database instead."}});
    parser.addPositionalArgument("FOLDER", "The folder with the source files.");
    parser.addPositionalArgument("DATABASE", "The database to make. It must not exist.");
    parser.process(application);
    // This comes before the arguments are counted, so that --help works without a folder and a
    // database. showHelp() ends the process with exit code 0.
    if (parser.isSet("help"))
        parser.showHelp();
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << parser.helpText();
        return 2;
    }

    try {
        // Only the chosen branch is evaluated, so the password setting is not read for an update
        // database.
        const auto loaded = parser.isSet("update")
                                ? buildUpdate(arguments[0], arguments[1])
                                : buildStore(arguments[0], arguments[1], settings::databasePassword.value());
        if (!parser.isSet("quiet")) {
            // buildStore() counts the whole table once everything is loaded. GPCI*.csv and
            // *LOCCO.csv both go into LOCATION, so their two lines show the same number.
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
