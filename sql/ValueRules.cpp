/*
 * Holds the pattern checks that decide whether default texts and update values go into statements
 * as bare numbers, or as true rather than false Boolean literals.
 */
#include "sql/ValueRules.h"
#include <QRegularExpression>

namespace sql {

bool IsIntegerText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    // The pattern allows any number of digits; toInt then rejects values outside int, such as
    // "2147483648".
    text.trimmed().toInt(&ok);
    return ok;
}

bool IsNumberText(const QString &text)
{
    // Accepts "5.", ".5" and "1e3", but not "." or "e3".
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    return re.match(text).hasMatch();
}

bool IsTrueDefault(const QString &text)
{
    return text == QLatin1String("1") || text == QLatin1String("T") || text == QLatin1String(".T.")
        || text == QStringLiteral("是") || text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

bool IsTrueValue(const QString &text)
{
    return text == QStringLiteral("是") || text == QLatin1String("1")
        || text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String(".T."), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

} // namespace sql
