#include "schedules/column_run.h"

#include "schedules/column_operations.h"
#include "schedules/factor.h"

namespace velumo {
namespace {

constexpr int allColumns = userColumnCount;

/// How schedules and frequencies differ. The arrays are in the order of `Action`.
struct Rules {
    int places;
    const char* allEntry;
    const char* allIsForClearOnly;
    std::array<const char*, 4> blankSelection;
    std::array<Message, 4> notices;
};

Message updateNotice(const QString& text)
{
    return {text, Icon::Information, "Update"};
}

const Rules& rulesOf(UserColumns kind)
{
    static const Rules schedules{
        4,
        "All Schedules (S1-S5)",
        "The destinatation field can only be 'All Schedules (S1-S5)' if the option is to 'Clear (Zero Out)' ",
        {"The fees and/or schedule selections cannot be blank..  Please correct and try again.",
         "The schedule selection cannot be blank.  Please correct and try again.", needsSourceAndDestination,
         "The fees and/or schedule selections cannot be blank.  Please correct and try again."},
        {"User defined schedules have been copied", updateNotice("User defined schedule has been cleared"),
         "User defined schedules have been changed", "User defined schedules have been switched"}};
    static const Rules frequencies{
        2,
        "All Frequencies(F1-F5)",
        "The destinatation field can only be 'All Frequencies(F1-F5)' if the option is to Clear (Zero Out) ",
        {"The frequuencies and/or schedule selections cannot be blank..  Please correct and try again.",
         "The frequency selection cannot be blank.  Please correct and try again.", needsSourceAndDestination,
         "The frequency and/or schedule selections cannot be blank.  Please correct and try again."},
        {updateNotice("User defined frequencies have been copied"),
         updateNotice("User defined frequencies have been cleared"),
         updateNotice("User defined frequencies have been changed"),
         updateNotice("User defined frequencies have been switched")}};
    return kind == UserColumns::Schedules ? schedules : frequencies;
}

class Runner {
public:
    Runner(const AppState& state, const ColumnRun& run)
        : state_(state),
          run_(run),
          rules_(rulesOf(run.kind)),
          columns_(userColumnNames(run.kind)),
          scope_{state.session().strSessionTable, run.taggedOnly,
                 state.view() == View::OPPS ? state.listing(CodeSetId::RBRVS).filter : Sql()}
    {}

    void copy() const
    {
        requireTwoColumns();
        fill(1);
    }

    void clear() const
    {
        requireSelection();
        clearColumns(state_.dbMain(), scope_,
                     run_.destination == allColumns ? columns_ : QStringList{destination()});
    }

    void calculate() const
    {
        const bool byPercentage = run_.conversionFactor.isEmpty();
        const double percentage = byPercentage ? readPercentage(run_.percentage) : 0;
        requireSelection();
        requireOneDestination();
        fill(byPercentage ? factorOf(percentage)
                          : factorOf(run_.conversionFactor, state_.session().dblConvFactor));
    }

    void swap() const
    {
        requireTwoColumns();
        swapColumns(state_.dbMain(), scope_, source().text, destination());
    }

private:
    Sql source() const { return sourcesFor(state_, run_.kind, run_.action).at(run_.source).expression; }
    QString destination() const { return columns_.value(run_.destination); }

    void fill(double factor) const
    {
        fillColumn(state_.dbMain(), scope_, destination(), scaledSql(source(), factor, rules_.places),
                   run_.action == Action::Copy);
    }

    void requireSelection() const
    {
        if (run_.destination < 0 || (run_.source < 0 && run_.action != Action::Clear))
            throw Error(rules_.blankSelection[static_cast<size_t>(run_.action)]);
    }

    void requireOneDestination() const
    {
        if (run_.destination == allColumns)
            throw Error(rules_.allIsForClearOnly);
    }

    void requireTwoColumns() const
    {
        requireOneDestination();
        requireSelection();
        if (source().text == destination())
            throw Error(
                "The source and destination fields can not be the same.  Please correct and try again.");
    }

    const AppState& state_;
    const ColumnRun& run_;
    const Rules& rules_;
    const QStringList columns_;
    const CodeScope scope_;
};

} // namespace

Sources sourcesFor(const AppState& state, UserColumns kind, Action action)
{
    return kind == UserColumns::Schedules && action != Action::Swap ? feeSources(state)
                                                                    : userColumns(state, kind);
}

QStringList destinationCaptions(const AppState& state, UserColumns kind)
{
    return captionsOf(userColumns(state, kind)) << rulesOf(kind).allEntry;
}

Message carryOut(const AppState& state, const ColumnRun& run)
{
    const Runner runner(state, run);
    switch (run.action) {
    case Action::Copy:
        runner.copy();
        break;
    case Action::Clear:
        runner.clear();
        break;
    case Action::Calculate:
        runner.calculate();
        break;
    case Action::Swap:
        runner.swap();
        break;
    }
    return rulesOf(run.kind).notices[static_cast<size_t>(run.action)];
}

} // namespace velumo
