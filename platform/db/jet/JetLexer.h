#pragma once
#include <QString>
#include <QVector>

namespace db::jet {

struct Token
{
    enum Kind { End, Name, Text, Number, Date, Symbol };
    Kind kind = End;
    QString text;         // name without brackets, text without quotes, symbol
    bool bracketed = false; // [name]: never a keyword
    int pos = 0;

    bool is(const char *word) const; // a bare name or symbol, any letter case
};

// Splits Access SQL into tokens: [names] and bare names (Chinese included),
// "texts" and 'texts' with doubled quotes inside, #dates#, numbers, symbols.
// Raises on an unterminated name, text or date.
QVector<Token> Tokenize(const QString &sql);

// The end of the number literal that starts at i (digits, a fraction, an
// exponent).
int NumberEnd(const QString &sql, int i);

} // namespace db::jet
