/*
 * Provides character-based replace and split helpers that walk the source left to right with
 * indexOf and copy the pieces between matches.
 */
#include "sql/TextHelpers.h"

namespace sql {

QString ReplaceText(const QString &source, const QString &oldText, const QString &newText, bool replaceAll)
{
    // An empty oldText would match at the same place forever. Replacing text by itself changes
    // nothing, so both cases return the source.
    if (oldText == newText || oldText.isEmpty())
        return source;
    int at = source.indexOf(oldText, 0, Qt::CaseSensitive);
    if (at < 0)
        return source;
    QString out;
    out.reserve(source.size());
    int from = 0;
    while (at >= 0) {
        out += QStringView(source).mid(from, at - from);
        out += newText;
        from = at + oldText.size();
        if (!replaceAll)
            break;
        // The search resumes after the match in the source, so "aaa" with "aa" replaced by "b"
        // gives "ba".
        at = source.indexOf(oldText, from, Qt::CaseSensitive);
    }
    out += QStringView(source).mid(from);
    return out;
}

QStringList SplitText(const QString &text, const QString &separator)
{
    QStringList list;
    if (text.isEmpty())
        return list;
    if (separator.isEmpty())
        return {text};
    int from = 0;
    for (int at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, from)) {
        list << text.mid(from, at - from);
        from = at + separator.size();
    }
    list << text.mid(from);
    return list;
}

} // namespace sql
