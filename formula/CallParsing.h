#pragma once
#include <QString>
#include <QStringList>

// Parsing of keyword calls in formula text: "<关键字>(a,b,c)". Parentheses are
// counted naively, quoted texts included, as formula writers have always
// relied on.
namespace formula {

// Trim as the system always has: characters up to the blank (0x20) at both
// ends, so a full-width blank stays.
QString TrimBlanks(const QString &text);

// The first call of keyword, from its first character to the parenthesis
// that balances the count; the rest of the text when none does. Trimmed.
QString CallText(const QString &text, const QString &keyword);

// The text inside the first call's outer parentheses, trimmed; the rest of
// the text when the closing one is missing.
QString CallArguments(const QString &text, const QString &keyword);

// Cuts an argument text at the commas outside parentheses. Pieces stay
// untrimmed; the last piece is always added.
QStringList SplitArguments(const QString &arguments);

// Entry 0 the call text, entry 1 the inner text, then the arguments.
QStringList ParseCallParts(const QString &text, const QString &keyword);

// A call argument that must be an integer: decimal, optionally signed,
// leading blanks allowed, nothing after the digits.
bool ReadIntegerArgument(const QString &argument, int *value);

} // namespace formula
