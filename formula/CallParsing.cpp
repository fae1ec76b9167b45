/*
 * Finds the first call of a keyword in formula text and cuts it into the call text, the inner text
 * and the comma-separated arguments, counting parentheses without regard to quotes. CallText and
 * CallArguments both scan from the keyword's first occurrence. SplitArguments and ParseCallParts
 * build on them, and ReadIntegerArgument checks a single argument as a 32-bit integer.
 */
#include "formula/CallParsing.h"

namespace formula {

QString TrimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    // Every code unit up to 0x20, control characters included, counts as blank; when nothing is
    // trimmed, the original string is returned.
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

QString CallText(const QString &text, const QString &keyword)
{
    const qsizetype start = text.indexOf(keyword);
    if (start < 0 || keyword.isEmpty())
        return {};
    int open = 0, close = 0;
    qsizetype end = text.size();
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(')
            ++open;
        else if (c == u')')
            ++close;
        // Stops where the counts first match after at least one '('; for example, in
        // "<K>(a,(b))+1" that is the second ')', giving "<K>(a,(b))".
        if (open == close && open > 0) {
            end = i + 1;
            break;
        }
    }
    return TrimBlanks(text.mid(start, end - start));
}

QString CallArguments(const QString &text, const QString &keyword)
{
    const qsizetype start = text.indexOf(keyword);
    if (start < 0 || keyword.isEmpty())
        return {};
    int open = 0, close = 0;
    qsizetype from = -1, end = text.size();
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // ')' is counted before the balance test and '(' after it, so end lands on the closing
        // parenthesis itself and from on the character just after the first '('.
        if (c == u')')
            ++close;
        if (open == close && open > 0) {
            end = i;
            break;
        }
        if (open > 0 && from < 0)
            from = i;
        if (c == u'(')
            ++open;
    }
    if (from < 0)
        return {};
    return TrimBlanks(text.mid(from, end - from));
}

QStringList SplitArguments(const QString &arguments)
{
    QStringList pieces;
    int open = 0, close = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QChar c = arguments.at(i);
        // A comma splits only when the counts are equal, and the counts restart after each piece;
        // "f(a,b),c" gives "f(a,b)" and "c".
        if (c == u',' && open == close) {
            pieces << arguments.mid(from, i - from);
            from = i + 1;
            open = close = 0;
        } else if (c == u'(') {
            ++open;
        } else if (c == u')') {
            ++close;
        }
    }
    pieces << arguments.mid(from);
    return pieces;
}

QStringList ParseCallParts(const QString &text, const QString &keyword)
{
    const QString call = CallText(text, keyword);
    QString inner;
    if (call.startsWith(u'<') && call.endsWith(u')') && call.size() >= keyword.size()) {
        // count drops the keyword, its '(' and the final ')'; "<K>(a,b)" of size 8 with a keyword
        // of size 3 gives count 3 and inner text "a,b".
        const qsizetype count = call.size() - keyword.size() - 2;
        if (count > 0)
            inner = call.mid(keyword.size() + 1, count);
    }
    QStringList parts{call, inner};
    // Without a comma, the trimmed inner text is the only argument, and an empty inner text adds
    // none, leaving just two entries.
    if (inner.contains(u','))
        parts << SplitArguments(inner);
    else if (const QString one = TrimBlanks(inner); !one.isEmpty())
        parts << one;
    return parts;
}

bool ReadIntegerArgument(const QString &argument, int *value)
{
    qsizetype i = 0;
    const qsizetype n = argument.size();
    while (i < n && argument.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (argument.at(i) == u'+' || argument.at(i) == u'-'))
        negative = argument.at(i++) == u'-';
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = argument.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // Stopping once the value passes 2^31 keeps the accumulator from overflowing on long digit
        // strings; 2^31 itself is let through so that -2147483648 can be read, and the range check
        // below rejects +2147483648.
        if (v > qint64(1) << 31)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    if (value)
        *value = int(v);
    return true;
}

} // namespace formula
