#pragma once
#include <QString>

namespace db { class Connection; }

// Column DDL helper of the component: statements for the dialect it is bound
// to ("A" Access/Jet, "S" SQL Server) on the connection it is bound to.
class TQX
{
public:
    TQX() = default;

    QString DialectCode = QStringLiteral("A");
    db::Connection *Connection = nullptr;
};
