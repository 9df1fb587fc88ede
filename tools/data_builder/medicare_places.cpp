/*
 * Loads the localities with their cost indices, then their counties, and the ZIP codes that point
 * to a carrier and locality. The first two files have delimited fields and go through
 * forEachPublishedRow(), while the ZIP file has fixed columns and is split into lines here.
 * Carrier and locality numbers are padded the same way in all three, so that their keys agree as
 * text. loadCounties() only updates rows, so loadLocalities() has to come first.
 */
#include "data_builder/medicare_fields.h"
#include "data_builder/medicare_files.h"
#include "data_builder/source_file.h"
#include "db/tables.h"
#include "formats/text/encoding.h"

#include <QFile>

namespace velumo {
namespace {

constexpr const char* contractorHeading = "Medicare Admin"; // The rest is spelt in more than one way.

// Each entry is a code of two letters, one space and the name, with no space after the comma.
// stateName() cuts by these positions.
constexpr const char* stateNames =
    "AL ALABAMA,AK ALASKA,AS AMERICAN SAMOA,AZ ARIZONA,AR ARKANSAS,CA CALIFORNIA,CO COLORADO,CT CONNECTICUT,"
    "DE DELAWARE,DC DISTRICT OF COLUMBIA,FL FLORIDA,GA GEORGIA,GU GUAM,HI HAWAII,ID IDAHO,IL ILLINOIS,"
    "IN INDIANA,IA IOWA,KS KANSAS,KY KENTUCKY,LA LOUISIANA,ME MAINE,MD MARYLAND,MA MASSACHUSETTS,MI MICHIGAN,"
    "MN MINNESOTA,MS MISSISSIPPI,MO MISSOURI,MT MONTANA,NE NEBRASKA,NV NEVADA,NH NEW HAMPSHIRE,NJ NEW JERSEY,"
    "NM NEW MEXICO,NY NEW YORK,NC NORTH CAROLINA,ND NORTH DAKOTA,OH OHIO,OK OKLAHOMA,OR OREGON,"
    "PA PENNSYLVANIA,PR PUERTO RICO,RI RHODE ISLAND,SC SOUTH CAROLINA,SD SOUTH DAKOTA,TN TENNESSEE,TX TEXAS,"
    "UT UTAH,VT VERMONT,VI VIRGIN ISLANDS,VA VIRGINIA,WA WASHINGTON,WV WEST VIRGINIA,WI WISCONSIN,WY WYOMING";

// "AK ALASKA" is compared by its first two characters and gives "ALASKA" from position 3 on. The
// comparison is case-sensitive, so "ak" is refused.
QString stateName(const QString& code)
{
    static const QStringList states = QString(stateNames).split(',');
    for (const QString& state : states) {
        if (state.first(2) == code)
            return state.sliced(3);
    }
    throw Error(QString("\"%1\" is not the code of a state.").arg(code));
}

QString withoutFootnoteMarks(QString name)
{
    // Trimming comes second, to remove the space that a mark such as in "ALASKA *" leaves behind.
    return name.remove('*').trimmed();
}

// Cuts a line at fixed positions, counted from 0: ZIP code 2 to 6, carrier 7 to 11, locality 12
// and 13, rural indicator 14, year and quarter 75 to 79. The values must stay in the order of the
// columns that loadZipCodes() names.
Row zipCodeRow(const QString& line)
{
    constexpr int width = 80;
    // sliced() needs its range to lie within the string, so short lines are refused first. Longer
    // ones pass, and what follows the 80 characters is not read.
    if (line.size() < width)
        throw Error(QString("There are %1 characters instead of %2.").arg(line.size()).arg(width));
    const QString rural = line.sliced(14, 1).trimmed();
    if (!rural.isEmpty() && rural != "R" && rural != "B")
        throw Error(QString("\"%1\" is not a rural indicator.").arg(rural));
    return {paddedDigits(line.sliced(2, 5), 5, "ZIP code"), carrierNumber(line.sliced(7, 5)),
            localityNumber(line.sliced(12, 2)), textOrNull(rural),
            paddedDigits(line.sliced(75, 5), 5, "year and quarter")};
}

} // namespace

void loadLocalities(Database& db, const QString& path)
{
    TableInserter localities(db, "LOCATION",
                             {"state", "ST", "DESC", "CARRIER", "LOCCODE", "work", "pract", "malp"});
    QSet<QString> seen;
    forEachPublishedRow(path, {contractorHeading, 7, true}, [&](const QStringList& fields) {
        const QString carrier = carrierNumber(fields[0]);
        const QString locality = localityNumber(fields[2]);
        // The comparison uses padded numbers, so locality "1" and "01" of the same carrier count
        // as one.
        if (seen.contains(carrier + locality))
            throw Error(QString("Carrier %1, locality %2 is listed twice.").arg(carrier, locality));
        seen += carrier + locality;
        localities.write({stateName(fields[1]), fields[1], textOrNull(withoutFootnoteMarks(fields[3])),
                          carrier, locality, requiredNumber(fields[4], "work GPCI"),
                          requiredNumber(fields[5], "practice expense GPCI"),
                          requiredNumber(fields[6], "malpractice GPCI")});
    });
}

void loadCounties(Database& db, const QString& path)
{
    Statement update = db.query("UPDATE LOCATION SET county = ? WHERE CARRIER = ? AND LOCCODE = ?");
    forEachPublishedRow(path, {contractorHeading, 5, true}, [&](const QStringList& fields) {
        // The locality is field 1 here, but field 2 in the GPCI file. A pair that LOCATION lacks
        // changes no row and raises no error, and a blank county is stored as null.
        update.run({textOrNull(fields[4]), carrierNumber(fields[0]), localityNumber(fields[1])});
    });
}

void loadZipCodes(Database& db, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    TableInserter zipCodes(db, "ZPLC", {"ZIPCODE", "CARRIER", "LOCALITY", "rural ind", "Version"});
    // "\r\n" has to be replaced before the lone '\r'. Otherwise each such line end would become
    // two, and the line numbers in messages would be wrong.
    const QStringList lines =
        decodeText(file.readAll()).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    QSet<QString> seen;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines, such as the one that split() yields after a final line end, are skipped but
        // still counted, so i + 1 remains the line's number in the file.
        if (lines[i].trimmed().isEmpty())
            continue;
        atLine(path, i + 1, [&] {
            const Row row = zipCodeRow(lines[i]);
            // A ZIP code found twice would take the locality of its first line without a word.
            const QString zip = row.front().text();
            if (seen.contains(zip))
                throw Error(QString("The ZIP code %1 is listed twice.").arg(zip));
            seen += zip;
            zipCodes.write(row);
        });
    }
}

} // namespace velumo
