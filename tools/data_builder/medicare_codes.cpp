/*
 * Loads the published relative values as one row for each code and modifier, and the price caps as
 * copies of those rows for single localities. Both loaders join code and modifier into the CODEMOD
 * key and get their rows from forEachPublishedRow(), which has checked the number of fields by
 * then. loadOppsCaps() looks up DATA0000 and LOCATION, so the codes and the localities have to be
 * loaded before it runs.
 */
#include "data_builder/medicare_fields.h"
#include "data_builder/medicare_files.h"
#include "data_builder/source_file.h"
#include "db/schema.h"
#include "formats/sql_types.h"

#include <QRegularExpression>

namespace velumo {
namespace {

constexpr int codeField = 0;
constexpr int modifierField = 1;
// The field counts guard the indexes used below: the highest index in `destinations` is 30, and
// loadOppsCaps() reads up to 6. A higher index needs a higher count here.
constexpr int relativeValueFields = 31;
constexpr int capFields = 7;

// Pairs a column of the master table with the index, from 0, of the published field that fills it.
// One field may fill several columns, as field 6 does for NFTPERVU, NF98WORK, NFRBPERVU and
// NFBPERVU.
struct Destination {
    const char* column;
    int field;
};

// The transition to resource-based values is long over, so the base, resource-based and transitioned
// columns all take today's one value.
constexpr auto destinations = std::to_array<Destination>({
    {"CPT", 0},        {"MOD", 1},          {"Desc", 2},         {"LDESC", 2},        {"Status", 3},
    {"NOTUSEDIND", 4}, {"WORKZ", 5},        {"NFTPERVU", 6},     {"NF98WORK", 6},     {"NFRBPERVU", 6},
    {"NFBPERVU", 6},   {"NAIND", 7},        {"FTPERVU", 8},      {"F98WORK", 8},      {"FRBPERVU", 8},
    {"FBPERVU", 8},    {"NAFIND", 9},       {"MRVU", 10},        {"NFTTOTAL", 11},    {"NFRBTOTAL", 11},
    {"FTTOTAL", 12},   {"FRBTOTAL", 12},    {"PCTCIND", 13},     {"Global", 14},      {"PREOP", 15},
    {"INTRAOP", 16},   {"POSTOP", 17},      {"MULTPROC", 18},    {"BILATSURG", 19},   {"ASSTSURG", 20},
    {"COSURG", 21},    {"TEAMSURG", 22},    {"ENDOBASE", 23},    {"CONVF", 24},       {"PHYSSUPV", 25},
    {"CALCIND", 26},   {"NON_PE_OPPS", 28}, {"FAC_PE_OPPS", 29}, {"MAL_PE_OPPS", 30},
});

// Builds the CODEMOD key: "99213" with "26" gives "9921326", and with a blank modifier it stays
// "99213". The code must have exactly five characters, so two different pairs can't give the same
// key.
QString codeWithModifier(const QStringList& fields)
{
    if (fields[codeField].size() != 5)
        throw Error(QString("\"%1\" is not a code of five characters.").arg(fields[codeField]));
    return fields[codeField] + fields[modifierField];
}

/// The first title line names the release, and a later one gives its day.
struct Release {
    QString title;
    QDate date;

    void read(const QStringList& fields)
    {
        static const QRegularExpression released(R"(^RELEASED\s+(\S+))",
                                                 QRegularExpression::CaseInsensitiveOption);
        // The heading text may be spread over several fields, so they are joined, and the runs of
        // spaces that blank fields leave are reduced to one before matching.
        const QString line = fields.join(' ').simplified();
        if (const auto match = released.match(line); match.hasMatch()) {
            date = QDate::fromString(match.captured(1), "M/d/yyyy");
            // A line that starts like a release date but holds no real date stops the load. It is
            // not taken for the title.
            if (!date.isValid())
                throw Error(QString("\"%1\" is not a date.").arg(match.captured(1)));
        } else if (title.isEmpty()) {
            title = line;
        }
    }

    void store(Database& db) const
    {
        // Without a date, toString() gives an empty string, so Date2 is blank and `dataupdate`
        // below keeps what it has. With January 5, 2025, Date2 reads "Released 01/05/2025".
        db.update("DatesRBRVS", {{"Date", title.isEmpty() ? "Unnamed release" : title},
                                 {"Date2", date.toString("'Released' MM/dd/yyyy")}});
        if (date.isValid())
            db.update("PARMS_CL", {{"dataupdate", date}});
    }
};

/// Copies a code's row, given the non-facility price, the facility price, the carrier, the locality and the
/// code.
Statement capInserter(Database& db)
{
    // The two totals are left out because they come from the cap file as parameters. The other
    // names are taken from the schema and used in the same order for INSERT and SELECT, so a
    // column added to the master table must exist in DATAOPPSVIEW too.
    QStringList copied;
    for (const Column& column : findTable(masterTable)->columns) {
        if (column.name != "NFTTOTAL" && column.name != "FTTOTAL")
            copied += quotedName(column.name);
    }
    return db.query(QString("INSERT INTO DATAOPPSVIEW (NFTTOTAL, FTTOTAL, carrier, locality, %1) "
                            "SELECT ?, ?, ?, ?, %1 FROM DATA0000 WHERE CODEMOD = ?")
                        .arg(copied.join(", ")));
}

} // namespace

void loadRelativeValues(Database& db, const QString& path)
{
    // The order matters: addCode() fills each row with the key, the 1 for Calcflag and then the
    // destinations in the order of their list.
    QStringList columns{"CODEMOD", "Calcflag"};
    for (const Destination& destination : destinations)
        columns += destination.column;
    TableInserter codes(db, masterTable, columns);

    Release release;
    const auto addCode = [&](const QStringList& fields) {
        Row row{codeWithModifier(fields), 1};
        for (const Destination& destination : destinations)
            row.push_back(textOrNull(fields[destination.field]));
        codes.write(row);
    };
    forEachPublishedRow(path, {"HCPCS", relativeValueFields}, addCode,
                        [&](const QStringList& fields) { release.read(fields); });
    // The release is complete only now, since its title lines were gathered while the file was
    // read.
    release.store(db);
}

void loadOppsCaps(Database& db, const QString& path)
{
    // Both parts have a fixed width, five digits and two, so the joined text is a clear key:
    // carrier "1112" and locality "5" in the file are looked up as "0111205".
    const QStringList listed = db.texts("SELECT CARRIER || LOCCODE FROM LOCATION");
    const QSet<QString> localities(listed.begin(), listed.end());
    QSet<QString> marked;
    Statement mark = db.query("UPDATE DATA0000 SET opps_cap_ind = 'YC' WHERE CODEMOD = ?");
    Statement insert = capInserter(db);

    forEachPublishedRow(path, {"HCPCS", capFields}, [&](const QStringList& fields) {
        const QString code = codeWithModifier(fields);
        const QString carrier = carrierNumber(fields[3]);
        const QString locality = localityNumber(fields[4]);
        // The file gives the facility price first, but the statement from capInserter() takes the
        // non-facility price first.
        const double facility = requiredNumber(fields[5], "facility price");
        const double nonFacility = requiredNumber(fields[6], "non-facility price");
        // A code comes back for many localities but is marked once, as the update is skipped when
        // the code is already in `marked`. No changed row means that the code is unknown, which is
        // an error even if the locality is one that would be left out. Marking comes before
        // copying, so that the copied row has the mark.
        if (!marked.contains(code) && mark.run({code}) == 0)
            throw Error(QString("The code %1 is not among the relative values.").arg(code));
        marked += code;
        if (localities.contains(carrier + locality))
            insert.run({nonFacility, facility, carrier, locality, code});
    });
}

} // namespace velumo
