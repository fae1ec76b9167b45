#pragma once
#include "platform/db/jet/JetTranslator.h"
#include <QStringView>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace db::jet {

// How the front end writes a call of an Access function.
enum class Form {
    Call,    // engine(arguments)
    Typed,   // engine(arguments, each missing one as NULL, the first one's Type)
    Special, // written by the front end itself (IIf, IsNull, Nz, Count, Sum, Switch, Choose, Year ...)
};

// The type of a call's result.
enum class ResultOf {
    Fixed,         // Function::result
    FirstArgument, // Min, Max: the type of what they read
    DateStays,     // Int, Fix: a date stays a date
};

using ScalarFn = void (*)(sqlite3_context *, int, sqlite3_value **);
using FinalFn = void (*)(sqlite3_context *);

// One Jet function: its Access name, the name it is registered under on the
// SQLite handle, its argument counts, result type and implementation. The
// front end reads the table to write calls; the engine registers every row
// with an implementation.
struct Function
{
    const char *access; // upper case; null for the front end's own helpers
    const char *engine; // registered (or SQLite's own) name; null when the front end writes the call
    int minArgs, maxArgs;
    Type result;
    ResultOf rule;
    Form form;
    int engineArgs; // registered arity, -1 for any
    ScalarFn scalar = nullptr;
    ScalarFn step = nullptr; // aggregates
    FinalFn final = nullptr;
    bool deterministic = true; // Now, Date and Time are not
};

// The row of an Access function (any letter case), or null.
const Function *FindFunction(QStringView accessName);

// Registers every function of the table on an SQLite handle, with the
// collation NOCASE that folds letters beyond ASCII and full-width forms.
void RegisterFunctions(sqlite3 *db);

// Now(), Date() and Time() are read once per statement, as in Jet: the
// front end writes them as the parameters :jet_now, :jet_date, :jet_time,
// which the engine binds to the clock's reading when the statement runs (so
// that SQLite computes what depends on them once, not per row).
enum class ClockReading { Now, Date, Time };
QString ClockValue(ClockReading which);
inline const char *const ClockParameters[] = {":jet_now", ":jet_date", ":jet_time"};

// Texts as Jet compares them: letter case and full-width forms folded.
QString FoldText(QStringView text);

} // namespace db::jet
