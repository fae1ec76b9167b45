#pragma once
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace metadata {

// Runs one statement as a command on the connection. An empty statement runs
// nothing and gives "EMPTY SQLTEXT"; success gives an empty text, after the
// pending window messages have run. With catchErrors the engine's message is
// the result, otherwise the exception goes on to the caller.
QString ExecSql(db::Connection *connection, const QString &statement, bool catchErrors,
                const std::function<void()> &processMessages = {});

} // namespace metadata
