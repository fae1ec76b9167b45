#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QStringList>

namespace testing_support {

// The rows of a query in the system's SQL as "a|b;c|d" (NULL as ~).
inline QString QueryRows(db::Connection &conn, const QString &sql)
{
    db::Query q(&conn);
    q.setSQL(sql);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QVariant v = q.FieldAt(i).Value();
            cells << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

} // namespace testing_support
