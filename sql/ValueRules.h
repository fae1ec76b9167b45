#pragma once
#include <QString>

// How the statement builders read default texts and values.
namespace sql {

// A whole number of 32 bits in decimal digits (blanks around allowed).
// Only such texts are written bare into a statement as integers.
bool IsIntegerText(const QString &text);
// A decimal number, with optional fraction and exponent.
bool IsNumberText(const QString &text);

// The Boolean rule of column defaults: "是", "1", "T", ".T." exactly, or
// "TRUE" in any letter case.
bool IsTrueDefault(const QString &text);
// The more lenient rule of field updates: "是", "1", or "T", ".T.",
// "TRUE" in any letter case.
bool IsTrueValue(const QString &text);

} // namespace sql
