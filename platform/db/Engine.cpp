#include "platform/db/Engine.h"
#include <QRegularExpression>

namespace db {

// An engine that does not parse the statement: the table of
// "select ... from T [where ...] [order by ...]", or empty when the
// statement reads anything more than one table's rows.
QString Engine::updatableTable(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(?!distinct\b|top\b)(.+?)\s+from\s+(\[[^\]]+\]|[^\s\[\]\(\),;]+)\s*((where|order\s+by)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression multi(
        QStringLiteral(R"(\b(group\s+by|join|union|having)\b|\(\s*select\b)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch() || multi.match(sql).hasMatch())
        return {};
    QString t = m.captured(2);
    if (t.startsWith(QLatin1Char('[')))
        t = t.mid(1, t.size() - 2);
    return t;
}

} // namespace db
