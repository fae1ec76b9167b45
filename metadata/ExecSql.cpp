/*
 * Runs one statement on the connection; on request, an empty statement, a null connection or an
 * engine error comes back as a message instead of an exception.
 */
#include "metadata/ExecSql.h"
#include "metadata/DataDictTexts.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"

namespace metadata {

QString ExecSql(db::Connection *connection, const QString &statement, bool catchErrors,
                const std::function<void()> &processMessages)
{
    if (statement.isEmpty())
        return datadict_texts::EmptySqlText;
    try {
        // The throw sits inside the try, so a missing connection obeys catchErrors just like an
        // engine error.
        if (!connection)
            throw Exception(datadict_texts::NoConnection);
        connection->Execute(statement);
    } catch (const Exception &e) {
        if (!catchErrors)
            throw;
        return e.Message;
    }
    // Pending messages are processed only after success; an error return skips this call.
    if (processMessages)
        processMessages();
    return {};
}

} // namespace metadata
