/*
 * Splits Access SQL into tokens in one pass, skipping spaces and choosing each token's kind by its
 * first character: a bracket opens a name, a quote a text, # a date, a digit (or a dot before a
 * digit) a number, a name character a bare name, and anything else a symbol. TextEnd, NameEnd,
 * NumberStarts and NumberEnd are the same scans the shape scanner uses, so both read literals
 * alike. The result always ends with an End token placed at the text's length.
 */
#include "platform/db/jet/JetLexer.h"
#include "platform/core/Exception.h"
#include "platform/db/jet/JetTexts.h"

namespace db::jet {

bool Token::is(const char *word) const
{
    // Bracketed names, texts, numbers and dates never match a word, so [Select] or 'FROM' is never
    // taken for a keyword.
    if (bracketed || (kind != Name && kind != Symbol))
        return false;
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsNameChar(QChar c)
{
    // Every character above 0x7f counts, so any non-ASCII letter or sign joins a bare name.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}

int TextEnd(const QString &sql, int i, bool &doubled)
{
    const QChar quote = sql[i];
    const int n = sql.size();
    doubled = false;
    // A doubled quote is stepped over as one character of the text: in 'it''s' the quote at 3 is
    // followed by one at 4, so the scan skips both and closes at 6.
    for (int j = i + 1; j < n; ++j) {
        if (sql[j] != quote)
            continue;
        if (j + 1 < n && sql[j + 1] == quote) {
            doubled = true;
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

int NameEnd(const QString &sql, int i)
{
    const int end = sql.indexOf(QLatin1Char(']'), i + 1);
    // A name holds no [: "[ID from [T]" is a bracket left open.
    const int open = sql.indexOf(QLatin1Char('['), i + 1);
    // For "[ID from [T]" the first ] comes after another [, so -1 is returned and the tokenizer
    // reports an unterminated name.
    return end < 0 || (open >= 0 && open < end) ? -1 : end;
}

bool NumberStarts(const QString &sql, int i)
{
    return sql[i].isDigit() || (sql[i] == QLatin1Char('.') && i + 1 < sql.size() && sql[i + 1].isDigit());
}

QString QuoteName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString QuoteText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

int NumberEnd(const QString &sql, int i)
{
    const int n = sql.size();
    int j = i;
    while (j < n && sql[j].isDigit())
        ++j;
    // The fraction's digits are optional: "12." ends after the dot.
    if (j < n && sql[j] == QLatin1Char('.')) {
        ++j;
        while (j < n && sql[j].isDigit())
            ++j;
    }
    // An exponent is taken only when a digit follows: in "2e+x" the number is "2" and "e" starts a
    // bare name.
    if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
        int k = j + 1;
        if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
            ++k;
        if (k < n && sql[k].isDigit()) {
            while (k < n && sql[k].isDigit())
                ++k;
            j = k;
        }
    }
    return j;
}

QVector<Token> Tokenize(const QString &sql)
{
    QVector<Token> out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == QLatin1Char('[')) {
            const int end = NameEnd(sql, i);
            if (end < 0)
                throw Exception(texts::Unterminated.arg(sql.mid(i, 40)));
            t.kind = Token::Name;
            t.bracketed = true;
            t.text = sql.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            bool doubled = false;
            const int j = TextEnd(sql, i, doubled);
            if (j < 0)
                throw Exception(texts::Unterminated.arg(sql.mid(i, 40)));
            t.kind = Token::Text;
            t.text = sql.mid(i + 1, j - i - 1);
            // Only the quote that opened the text is undoubled: inside "a''b", the two single
            // quotes stay as they are.
            if (doubled)
                t.text.replace(QString(2, c), QString(c));
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            // A date runs to the next # with no escape; its text goes on unparsed.
            const int end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                throw Exception(texts::Unterminated.arg(sql.mid(i, 40)));
            t.kind = Token::Date;
            t.text = sql.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (NumberStarts(sql, i)) {
            const int j = NumberEnd(sql, i);
            t.kind = Token::Number;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (IsNameChar(c)) {
            int j = i;
            while (j < n && IsNameChar(sql[j]))
                ++j;
            t.kind = Token::Name;
            t.text = sql.mid(i, j - i);
            i = j;
        } else {
            t.kind = Token::Symbol;
            // Only these four pairs form one symbol; every other sign is a token of one character.
            const QString two = sql.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")
                || two == QLatin1String("!=")) {
                t.text = two;
                i += 2;
            } else {
                t.text = QString(c);
                ++i;
            }
        }
        out.push_back(t);
    }
    // The closing End token lets the parser read past the last real token without a bounds check.
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

} // namespace db::jet
