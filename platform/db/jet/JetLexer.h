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

// A name and a text as SQLite's SQL writes them: "name", 'text'. The one
// quoter of the engine's own SQL.
QString QuoteName(const QString &name);
QString QuoteText(const QString &text);

// The pieces of the reading that the tokenizer and the shape scanner
// (JetSql.cpp) share, so that both read a statement alike.
// The end of the number literal that starts at i (digits, a fraction, an
// exponent).
int NumberEnd(const QString &sql, int i);
// A character of a bare name (Chinese included).
bool IsNameChar(QChar c);
// Where the text literal opened by the quote at i closes (-1: never);
// doubled tells whether it holds a doubled quote.
int TextEnd(const QString &sql, int i, bool &doubled);
// Where the bracketed name opened at i closes (-1: never, or a [ inside).
int NameEnd(const QString &sql, int i);
// Does a number literal start at i?
bool NumberStarts(const QString &sql, int i);

} // namespace db::jet
