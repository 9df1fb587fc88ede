/*
 * Writes the first rows of a new store, and commits them together after the last step. The steps
 * depend on each other: the default session copies its column widths and visibility from
 * COLSTRUCT, so the grid columns have to be written before it. Other rows agree through shared
 * constants or equal texts, such as the session name "Default" in PARMS_CL and SESSIONS. The
 * tables must exist already and be empty, since nothing here looks for earlier rows.
 */
#include "db/starting_rows.h"

#include "db/code_set.h"
#include "db/schema.h"

namespace velumo {
namespace {

// The default session's GEOLOC and the state and DESC of the national row in LOCATION all take
// this text, so a change here keeps them equal.
constexpr const char* national = "NATIONAL VALUES";
// Carrier and locality go into both PARMS_CL and LOCATION, so that the parameters name a row that
// exists. They are texts because a number would lose the leading zeros.
constexpr const char* nationalCarrier = "00000";
constexpr const char* nationalLocality = "00";

/// The values of `COLSTRUCT.COLAL`.
enum Alignment { Left, Right, Centre };

// A twip is a twentieth of a point, 1440 to the inch, so a width of 480 is a third of an inch.
struct GridColumn {
    const char* caption;
    Alignment alignment;
    int twips; ///< Wide enough for the caption on two lines; the grid grows it with the font.
    // Entries that leave this out start hidden.
    bool visible = false;
};

constexpr bool shown = true;

// The position in this array becomes COLNO, so an entry put in the middle renumbers all that
// follow. The session's lists of widths and visibility go by the same positions. The size must
// match the entries: one too few would compile and leave a last column with a null caption, while
// one too many would not compile.
constexpr std::array<GridColumn, 61> gridColumns{{
    {"Tag", Centre, 480, shown},               // 0 Tag
    {"Code + Mod", Left, 1020},                // 1 CODEMOD
    {"CPT / HCPCS", Left, 870, shown},         // 2 CPT
    {"MOD", Centre, 570, shown},               // 3 MOD
    {"Sta", Centre, 540, shown},               // 4 Status
    {"Short Description", Left, 2880, shown},  // 5 Desc
    {"Long Description", Left, 3840},          // 6 LDESC
    {"Work RVU", Right, 750},                  // 7 WORKZ
    {"Base PE RVU", Right, 780},               // 8 FRBPERVU
    {"Resource NF PE RVU", Right, 1020},       // 9 NFBPERVU
    {"Non Fac PE RVU", Right, 840},            // 10 NFTPERVU
    {"Base Site PE RVU", Right, 930},          // 11 NFRBPERVU
    {"Resource Fac PE RVU", Right, 1110},      // 12 FBPERVU
    {"Facility PE RVU", Right, 780},           // 13 FTPERVU
    {"Malpr. RVU", Right, 750},                // 14 MRVU
    {"Resource NF Total", Right, 930},         // 15 NFRBTOTAL
    {"Total NF RVUs", Right, 870, shown},      // 16 NFTTOTAL
    {"Resource Fac Total", Right, 930},        // 17 FRBTOTAL
    {"Total Fac RVUs", Right, 960},            // 18 FTTOTAL
    {"Non Fac Par Fee", Right, 1050, shown},   // 19 NPART
    {"Non Fac Non Par", Right, 1050, shown},   // 20 NNPART
    {"Non Fac Limiting", Right, 1050, shown},  // 21 NLC
    {"Facility Par Fee", Right, 1050, shown},  // 22 FPART
    {"Facility Non Par", Right, 1050, shown},  // 23 FNPART
    {"Facility Limiting", Right, 1050, shown}, // 24 FLC
    {"GFP", Centre, 570},                      // 25 Global
    {"PC/TC", Centre, 660},                    // 26 PCTCIND
    {"Pre Op", Right, 570},                    // 27 PREOP
    {"Intra Op", Right, 570},                  // 28 INTRAOP
    {"Post Op", Right, 570},                   // 29 POSTOP
    {"Mult Proc", Centre, 540},                // 30 MULTPROC
    {"Bilat Surg", Centre, 540},               // 31 BILATSURG
    {"Asst Surg", Centre, 540},                // 32 ASSTSURG
    {"Co Surg", Centre, 540},                  // 33 COSURG
    {"Team Surg", Centre, 660},                // 34 TEAMSURG
    {"Phys Supv", Centre, 600},                // 35 PHYSSUPV
    {"Billable Supplies", Centre, 870},        // 36 BMIND
    {"Billable Code", Left, 780},              // 37 BMCODE
    {"Endo Base", Left, 720},                  // 38 ENDOBASE
    {"Conv Factor", Right, 870},               // 39 CONVF
    {"Calc Ind", Centre, 540},                 // 40 CALCIND
    {"Work Change", Right, 810},               // 41 WORKC
    {"NF RVU Change", Right, 810},             // 42 NRVUC
    {"Fac RVU Change", Right, 870},            // 43 FRVUC
    {"Custom Schedule 1", Right, 1080, shown}, // 44 S1
    {"Custom Schedule 2", Right, 1080, shown}, // 45 S2
    {"Custom Schedule 3", Right, 1080},        // 46 S3
    {"Custom Schedule 4", Right, 1080},        // 47 S4
    {"Custom Schedule 5", Right, 1080},        // 48 S5
    {"Custom Frequency 1", Right, 1170},       // 49 Freq1
    {"Custom Frequency 2", Right, 1170},       // 50 Freq2
    {"Custom Frequency 3", Right, 1170},       // 51 Freq3
    {"Custom Frequency 4", Right, 1170},       // 52 Freq4
    {"Custom Frequency 5", Right, 1170},       // 53 Freq5
    {"Calc Work", Right, 750},                 // 54 CWORK
    {"Notes", Left, 2400},                     // 55 Notes
    {"NF NA", Centre, 420},                    // 56 NAIND
    {"OPT", Left, 1200},                       // 57 USRDF
    {"Fac NA", Centre, 480},                   // 58 NAFIND
    {"OPPS Cap", Centre, 630},                 // 59 opps_cap_ind
    {"Not Used", Centre, 600},                 // 60 NOTUSEDIND
}};

// checkStore refuses a store whose PARMS_CL has no row, so a store without this one could not be
// opened again.
void addParameters(Database& db)
{
    // CURSES must be the name that addDefaultSession gives its session. GCOLOR is 0x80000012 read
    // as a signed 32-bit number: the high bit marks a system colour and 0x12 is its index, 18.
    Assignments row{{"SESCOUNT", 1},
                    {"CURSES", "Default"},
                    {"CreateTables", 0},
                    {"SHOW_DISC", 1},
                    {"CARRIER", nationalCarrier},
                    {"Loc", nationalLocality},
                    {"ASCCURMSA", 0},
                    {"DRGCURBASE", defaultDrgBaseRate},
                    {"GCOLOR", -2147483630}, // The system's colour of button text.
                    {"bcolor", 0xFFFFFF},
                    {"CURCONVF", 0},
                    {"ExportCnt", 1000},
                    {"exportpath", "(Default)"},
                    {"PCOLS", 80},
                    {"PLENGTH", 60},
                    {"PFSIZE", 10},
                    {"RememberPwd", 0},
                    {"skippasswd", 0}};
    // Each schedule column starts with its own name as its value: S1 holds "S1".
    for (const char* schedule : {"S1", "S2", "S3", "S4", "S5"})
        row.emplace_back(schedule, schedule);
    db.insert("PARMS_CL", row);
}

void addGridColumns(Database& db)
{
    TableInserter table(db, "COLSTRUCT", {"COLNO", "COLCAP", "COLAL", "COLWS", "COLSTADEF"});
    int number = 0;
    for (const GridColumn& column : gridColumns) {
        // The values follow the order of the names given to the inserter. Alignment is stored as
        // its number, 0 for Left, 1 for Right and 2 for Centre, so reordering the enum would
        // change what new stores hold.
        table.write({number++, column.caption, static_cast<int>(column.alignment), column.twips,
                     column.visible ? "true" : "false"});
    }
}

// Widths and visibility become one comma-separated text each, beginning "480,1020,870" and
// "true,false,true". ORDER BY COLNO matters, because an entry is tied to its column only by its
// place in the list. The session works on the master table itself, not on a copy.
void addDefaultSession(Database& db)
{
    Assignments row{{"Session", "Default"},
                    {"SESTAB", masterTable},
                    {"CURCONVF", 0},
                    {"CURUSEADJ", 1},
                    {"CURWORKGPCI", 1},
                    {"CURPRACGPCI", 1},
                    {"CURMALPGPCI", 1},
                    {"GEOLOC", national},
                    {"COLWS", db.texts("SELECT COLWS FROM COLSTRUCT ORDER BY COLNO").join(',')},
                    {"COLVS", db.texts("SELECT COLSTADEF FROM COLSTRUCT ORDER BY COLNO").join(',')},
                    {"VelumoCOL", 19},
                    {"OPTName", "OPT"}};
    // Gives S1NAME "Custom Schedule 1" and F1NAME "Custom Frequency 1", and so on to 5, the same
    // texts as the captions of grid columns 44 to 53.
    for (int i = 1; i <= 5; ++i) {
        row.emplace_back(QString("S%1NAME").arg(i), QString("Custom Schedule %1").arg(i));
        row.emplace_back(QString("F%1NAME").arg(i), QString("Custom Frequency %1").arg(i));
    }
    db.insert("SESSIONS", row);
}

void addListEntries(Database& db)
{
    db.insert("LOCATION", {{"state", national},
                           {"ST", "**"},
                           {"DESC", national},
                           {"CARRIER", nationalCarrier},
                           {"LOCCODE", nationalLocality},
                           {"work", 1},
                           {"pract", 1},
                           {"malp", 1}});
    // Without a sort key it comes before every state.
    db.insert("ASCWAGEINDEX", {{"State Name", "User Value"}, {"Wage Index", 10000}});
    // The last range lies inside the one before it: 99213 belongs to both 90000 - 99999 and 99201
    // - 99499.
    for (const char* range :
         {"01-SURGERY (10000 - 69999)", "02-RADIOLOGY (70000 - 79999)", "03-PATHOLOGY (80000 - 89999)",
          "04-MEDICINE (90000 - 99999)", "05-EVALUATION AND MANAGEMENT (99201 - 99499)"})
        db.insert("specdesc", {{"SPECDESC", range}});
}

void addReleaseDates(Database& db)
{
    // The tables are found by the start of their name, so a new one in the schema gets its row
    // without a change here. The comparison minds case: "dates" would not match.
    for (const TableDefinition& table : schema()) {
        if (!table.name.startsWith("Dates"))
            continue;
        Assignments row;
        // The row is still empty only at the first column, so that one alone gets notLoaded.
        for (const Column& column : table.columns)
            row.emplace_back(column.name, row.empty() ? notLoaded : "");
        db.insert(table.name, row);
    }
}

} // namespace

void addStartingRows(Database& db)
{
    Transaction transaction(db);
    addParameters(db);
    addGridColumns(db);
    addDefaultSession(db);
    addListEntries(db);
    addReleaseDates(db);
    transaction.commit();
}

} // namespace velumo
