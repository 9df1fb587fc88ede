#include "export/national/wide_table.h"

#include "formats/numbers.h"
#include "formats/sql_types.h"

#include <map>

namespace velumo {
namespace {

/// A column that is taken from the source table.
struct CopiedColumn {
    size_t position;
    QString source;
    /// For a number, which is written with two decimals: what it is multiplied by.
    std::optional<double> factor;
};

/// The columns of a wide table, and where the value of each comes from.
class WideLayout {
public:
    WideLayout(Database& db, const Session& session, const WideTable& table)
        : factor_(table.percentage / 100 + 1)
    {
        addText("CODE", 6, "CPT");
        addText("MOD", 2);
        const size_t national = addFee("NAT");
        addIndicators();
        addUserColumns(db);
        addRelativeValues(table);
        for (const PricedLocality& locality : pricedLocalities(db, session))
            fees_[locality.isNational() ? national : addLocality(locality, table)] = locality.pricing;
        addText("CODEMOD", 8);
    }

    const Columns& columns() const { return columns_; }

    /// The copied fields of a query in which the source table is called `listed`.
    QString copiedFields() const
    {
        QStringList fields;
        for (const CopiedColumn& column : copied_)
            fields += "listed." + quotedName(column.source);
        return fields.join(", ");
    }

    /// Fills a row from the copied fields and the RVU fields after them.
    void fill(Row& row, const Statement& source) const
    {
        int field = 0;
        for (const CopiedColumn& column : copied_)
            row[column.position] = written(column, source.value(field++));
        const std::optional<Rvus> rvus = rvusAt(source, field);
        for (const auto& [position, pricing] : fees_)
            row[position] = rvus && pricing ? adjusted(nationalFee(*rvus, *pricing)) : 0.0;
    }

private:
    void add(const Column& column, const QString& source, std::optional<double> factor)
    {
        copied_.push_back({columns_.size(), source, factor});
        columns_.push_back(column);
    }

    void addText(const QString& name, int size, const QString& source = {})
    {
        add({name, ColumnType::Text, size}, source.isEmpty() ? name : source, std::nullopt);
    }

    size_t addFee(const QString& name)
    {
        const size_t position = columns_.size();
        columns_.push_back({name, ColumnType::Double});
        fees_[position] = std::nullopt;
        return position;
    }

    void addIndicators()
    {
        addText("STATUS", 3);
        addText("NOTUSEDIND", 1);
        for (const char* name : {"NAIND", "NAFIND", "PCTCIND"})
            addText(name, 2);
        for (const char* name : {"PREOP", "INTRAOP", "POSTOP"})
            addText(name, 12);
        for (const char* name :
             {"MULTPROC", "BILATSURG", "ASSTSURG", "COSURG", "TEAMSURG", "PHYSSUPV", "BMIND"})
            addText(name, 2);
        addText("ENDOBASE", 12);
        addText("GLOBAL", 10);
    }

    void addUserColumns(Database& db)
    {
        for (int i = 1; i <= userColumnCount; ++i) {
            const QString schedule = QString("S%1").arg(i);
            const Value name = db.scalar("SELECT " + schedule + " FROM PARMS_CL");
            add({name.text(), ColumnType::Double}, schedule, factor_);
        }
        for (int i = 1; i <= userColumnCount; ++i)
            add({QString("F%1").arg(i), ColumnType::Double}, QString("Freq%1").arg(i), 1);
    }

    void addRelativeValues(const WideTable& table)
    {
        const bool facility = table.place == PlaceOfService::Facility;
        for (const char* name : {"WORKZ", "MRVU", facility ? "FTPERVU" : "NFTPERVU"})
            add({name, ColumnType::Text, 12}, name, 1);
        if (!table.hasOppsColumns)
            return;
        for (const char* name : {facility ? "FAC_PE_OPPS" : "NON_PE_OPPS", "MAL_PE_OPPS"})
            add({name, ColumnType::Text, 12}, name, factor_);
    }

    size_t addLocality(const PricedLocality& locality, const WideTable& table)
    {
        const QString state = table.names == LocalityNames::WithState ? locality.state + '_' : QString();
        const QString name = state + locality.carrier + '_' + locality.code;
        const int earlier = table.mergesRepeatedLocalities ? indexOf(columns_, name) : -1;
        return earlier >= 0 && fees_.contains(earlier) ? earlier : addFee(name);
    }

    double adjusted(double fee) const { return factor_ == 1 ? fee : roundAsFormatted(fee * factor_, 2); }

    /// Null becomes an empty text or a bare 0.
    Value written(const CopiedColumn& column, const Value& stored) const
    {
        if (!column.factor)
            return stored.text();
        const std::optional<double> number = stored.number();
        if (!number)
            return 0;
        const double amount = *number * *column.factor;
        return columns_[column.position].holdsText() ? Value(twoDecimals_(amount))
                                                     : Value(roundAsFormatted(amount, 2));
    }

    const double factor_;
    const NumberFormat twoDecimals_{u"0.00"};
    Columns columns_;
    std::vector<CopiedColumn> copied_;
    /// By position. `NAT` has no pricing when there is no national row.
    std::map<size_t, std::optional<Pricing>> fees_;
};

} // namespace

void writeWideTable(Database& db, const Session& session, const WideTable& table, AccessWriter& file,
                    Progress& progress)
{
    const WideLayout layout(db, session, table);
    const QString priced = db.table(session.strSessionTable);
    const QString listed = db.table(table.source);
    Statement codes = db.query(
        QString("SELECT %1, %2 FROM %3 listed LEFT JOIN %4 priced USING (CODEMOD) ORDER BY listed.rowid")
            .arg(layout.copiedFields(), rvuFields(table.place), listed, priced));

    RowSink& sink = file.addTable({table.name, layout.columns(), {{"CODEMODIndexx", "CODEMOD"}}});
    for (Row row(layout.columns().size()); codes.next(); progress.step()) {
        layout.fill(row, codes);
        sink.write(row);
    }
}

} // namespace velumo
