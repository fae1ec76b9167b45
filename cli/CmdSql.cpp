// tessaron sql exec | query | tables | columns
#include "cli/Cli.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Query.h"
#include <QDateTime>

namespace {

// Values as the system shows them: dates as "yyyy-MM-dd HH:mm:ss", numbers
// with at most 15 significant digits.
QVariant shown(const QVariant &v)
{
    switch (v.typeId()) {
    // Date-times and dates get fixed ISO-like text, so the output does not depend on locale.
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    // Up to 15 significant digits in 'g' form, so 0.1+0.2 shows as 0.3 rather than
    // 0.30000000000000004.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    default: return v;
    }
}

int run(cli::Context &c)
{
    const QString verb = c.args.value(0);
    // tables takes no further argument, while exec, query and columns take one; an unknown verb
    // fails the list check even when its count happens to match.
    const int needed = (verb == QLatin1String("tables")) ? 1 : 2;
    if (c.args.size() != needed || !QStringList({"exec", "query", "tables", "columns"}).contains(verb))
        throw cli::UsageError{QStringLiteral("sql exec STATEMENT | sql query STATEMENT | sql tables | sql columns TABLE")};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("sql needs --db or --mdb")};
    db::Connection &conn = *c.connection;
    if (verb == QLatin1String("exec")) {
        // exec prints what Execute returns.
        c.out << conn.Execute(c.args[1]) << '\n';
    } else if (verb == QLatin1String("query")) {
        db::Query q(&conn);
        q.setSQL(c.args[1]);
        q.Open();
        db::ResultSet rs;
        rs.names = q.FieldNames();
        // Every value passes through shown; PrintRows then writes nulls as \N and escapes the rest
        // into tab-separated lines under a header of field names.
        for (int i = 0; i < q.RecordCount(); ++i) {
            db::Row r;
            for (int f = 0; f < q.FieldCount(); ++f)
                r << shown(q.ValueAt(i, f));
            rs.rows << r;
        }
        cli::PrintRows(c.out, rs);
    } else {
        // Table and column names print one per line, unescaped.
        const QStringList names = verb == QLatin1String("tables") ? conn.GetTableNames() : conn.GetFieldNames(c.args[1]);
        for (const QString &n : names)
            c.out << n << '\n';
    }
    return 0;
}

const cli::Command reg("sql", "sql exec STATEMENT | sql query STATEMENT | sql tables | sql columns TABLE", run);

} // namespace
