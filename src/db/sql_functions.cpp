/*
 * Registers C++ calculations as SQL functions on one SQLite connection, so that statements can
 * round, format, match patterns and work out fees. Functions of numbers go through addNumeric,
 * which converts the arguments and leaves the result Null when one of them is Null. The two
 * functions that take a pattern go through withPattern, which keeps the parsed pattern between the
 * rows of a statement. Both report to SQLite through the context and not by a return value.
 */
#include "db/sql_functions.h"

#include "db/fee_formula.h"
#include "db/like.h"
#include "db/statement.h"
#include "formats/numbers.h"

#include <algorithm>
#include <array>

#include <sqlite3.h>

namespace velumo {
namespace {

template <size_t Count>
using Numbers = std::array<double, Count>;

bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

QString textOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so a function added here
// must depend on nothing else. SQLite tells functions apart by name and argument count, which is
// why Round can be added twice.
void add(sqlite3* connection, const char* name, int arguments,
         void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    if (sqlite3_create_function(connection, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                function, nullptr, nullptr) != SQLITE_OK)
        throwLastError(connection);
}

/// Adds a function from numbers to a number, given as a lambda without captures.
template <size_t Count, typename Function>
void addNumeric(sqlite3* connection, const char* name, Function /*function*/)
{
    // SQLite takes a plain function pointer, so this lambda cannot capture the function. It makes
    // a new one from the type Function instead, which works only for lambdas without captures.
    add(connection, name, Count, [](sqlite3_context* context, int, sqlite3_value** arguments) {
        Numbers<Count> numbers{};
        for (size_t i = 0; i < Count; ++i) {
            // Text that reads as a number counts as one: '12.5' arrives as 12.5, while 'abc' stays
            // text and ends the statement with the error below.
            const int type = sqlite3_value_numeric_type(arguments[i]);
            if (type == SQLITE_NULL)
                return;
            if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
                return sqlite3_result_error(context, "A calculation met a value that is not a number.", -1);
            numbers[i] = sqlite3_value_double(arguments[i]);
        }
        // An empty result sets nothing, and SQLite then gives Null.
        if (const std::optional<double> result = Function()(numbers))
            sqlite3_result_double(context, *result);
    });
}

/// Calls `use` with a pattern argument, which is parsed once for a statement.
template <typename Pattern, typename Use>
void withPattern(sqlite3_context* context, sqlite3_value** arguments, int position, Use use)
{
    if (isNull(arguments[0]) || isNull(arguments[1]))
        return;
    if (const auto* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(context, position)))
        return use(*kept);
    auto pattern = std::make_unique<Pattern>(textOf(arguments[position]));
    // The pattern is used before it is handed over, because SQLite may delete it as soon as
    // sqlite3_set_auxdata is called. It is kept only while the argument is constant in the
    // statement; otherwise each row parses its own.
    use(*pattern);
    sqlite3_set_auxdata(context, position, pattern.release(),
                        [](void* kept) { delete static_cast<Pattern*>(kept); });
}

void format(sqlite3_context* context, int /*count*/, sqlite3_value** arguments)
{
    withPattern<NumberFormat>(context, arguments, 1, [&](const NumberFormat& pattern) {
        const bool isText = sqlite3_value_type(arguments[0]) == SQLITE_TEXT;
        const QByteArray text =
            pattern(isText ? Value(textOf(arguments[0])) : Value(sqlite3_value_double(arguments[0])))
                .toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which go away with the local array.
        sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    });
}

void like(sqlite3_context* context, int /*count*/, sqlite3_value** arguments)
{
    withPattern<LikePattern>(context, arguments, 0, [&](const LikePattern& pattern) {
        sqlite3_result_int(context, pattern.matches(textOf(arguments[1])) ? 1 : 0);
    });
}

void addFeeFunctions(sqlite3* connection)
{
    // The arguments are taken by position: the charge, then four numbers for the second parameter
    // of fee and five for the third. SQL that calls Fee must keep this order, and one Null among
    // the ten makes the fee Null.
    addNumeric<10>(connection, "Fee", [](const Numbers<10>& x) {
        return fee(static_cast<Charge>(x[0]), {x[1], x[2], x[3], x[4]}, {x[5], x[6], x[7], x[8], x[9]});
    });
    addNumeric<2>(connection, "FeeFromParticipating",
                  [](const Numbers<2>& x) { return feeFromParticipating(static_cast<Charge>(x[0]), x[1]); });
    addNumeric<6>(connection, "LocalUnits", [](const Numbers<6>& x) {
        return localUnits({x[0], x[1], x[2]}, {x[3], x[4], x[5]});
    });
    addNumeric<2>(connection, "JCodeFee",
                  [](const Numbers<2>& x) { return jCodeFee(static_cast<Charge>(x[0]), x[1]); });
    addNumeric<3>(connection, "AscPayment", [](const Numbers<3>& x) { return ascPayment(x[0], x[1], x[2]); });
}

} // namespace

void addSqlFunctions(sqlite3* connection)
{
    addNumeric<1>(connection, "Round", [](const Numbers<1>& x) { return Round(x[0], 0); });
    addNumeric<2>(connection, "Round",
                  [](const Numbers<2>& x) { return Round(x[0], static_cast<int>(x[1])); });
    addNumeric<2>(connection, "RoundAsFormatted",
                  [](const Numbers<2>& x) { return roundAsFormatted(x[0], static_cast<int>(x[1])); });
    addNumeric<1>(connection, "CLng", [](const Numbers<1>& x) { return CLng(x[0]); });
    add(connection, "Format", 2, format);
    // This replaces SQLite's own LIKE operator on the connection. SQLite turns "text LIKE pattern"
    // into like(pattern, text), so the pattern is argument 0 here, but argument 1 in Format.
    add(connection, "like", 2, like);
    addFeeFunctions(connection);
}

} // namespace velumo
