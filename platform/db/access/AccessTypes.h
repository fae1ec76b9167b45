#pragma once
#include <QString>

// How each Access column type is declared and stored on the embedded engine:
// the one table that follows the engine's storage forms
// (platform/db/jet/README.md).
namespace db::access {

// How a value is written.
enum class Storage {
    YesNo,    // the engine's True / False below
    Integer,  // Byte, Integer, Long, AutoNumber
    Single,   // the shortest decimal that reads back as the same Single
    Double,
    Currency, // see CurrencyForm
    Decimal,  // the exact decimal text; the engine keeps it as a number
    Date,     // the engine's date text (jet::ToStorage)
    Text,     // Text, Memo, Hyperlink
    Bytes,    // OLE object, Binary
    Guid,     // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
};

struct TypeMapping
{
    int mdbType;         // libmdb's MDB_... code
    const char *access;  // the Access SQL type the table is created with
    Storage storage;
};

// The engine's Yes/No values, as Jet stores them.
inline constexpr int StoredTrue = -1;
inline constexpr int StoredFalse = 0;
// Currency: a floating-point number rounded to 4 decimals (Access keeps a
// scaled 64-bit integer; values beyond 2^53 ten-thousandths are approximated).
inline constexpr int CurrencyDecimals = 4;

// The mapping of a libmdb column type, or nullptr when it cannot be converted.
const TypeMapping *MappingOf(int mdbType);

// The Access SQL type of a column: Text keeps its width (chars), a Long
// AutoNumber is a Counter, Decimal keeps precision and scale.
QString AccessSqlType(const TypeMapping &m, int chars, bool autoNumber, int precision, int scale);

} // namespace db::access
