#pragma once
#include "platform/db/ConnectionString.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Query.h"
#include "platform/db/jet/JetEngine.h"
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace testing_support {

// A fresh embedded database in a temporary folder, opened through the
// system's own connection. Tables are laid out with the engine's own SQL;
// every statement the engine runs afterwards can be recorded.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QStringList &nativeSetup = {})
    {
        path = dir.filePath(QStringLiteral("database.mdb"));
        sqlite3 *h = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &h) != SQLITE_OK)
            throw std::runtime_error("cannot create the scratch database");
        for (const QString &s : nativeSetup) {
            char *err = nullptr;
            if (sqlite3_exec(h, s.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
                const std::string why = err ? err : "?";
                sqlite3_free(err);
                sqlite3_close(h);
                throw std::runtime_error("setup failed: " + why);
            }
        }
        sqlite3_close(h);
        connection = std::make_unique<db::Connection>(db::JetConnectionString(path));
        connection->Open();
    }

    // Statements the engine runs from now on, in its own SQL.
    void record()
    {
        statements.clear();
        auto &jet = static_cast<db::JetEngine &>(connection->engine());
        sqlite3_trace_v2(jet.handle(), SQLITE_TRACE_STMT, &ScratchDatabase::trace, this);
    }
    // The recorded statements that change the database (catalogue reads and
    // queries left out).
    QStringList changes() const
    {
        QStringList out;
        for (const QString &s : statements) {
            const QString head = s.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
            static const QStringList writes = {"INSERT", "UPDATE", "DELETE", "CREATE", "ALTER", "DROP", "REPLACE"};
            if (writes.contains(head))
                out << s;
        }
        return out;
    }

    // The rows of a query in the system's SQL, each row's values as text
    // ("<null>" for NULL).
    QStringList rows(const QString &sql)
    {
        db::Query q(connection.get());
        q.setSQL(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const db::Field f = q.FieldAt(i);
                cells << (f.IsNull() ? QStringLiteral("<null>") : f.AsString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> connection;
    QStringList statements;

private:
    static int trace(unsigned, void *self, void *, void *text)
    {
        static_cast<ScratchDatabase *>(self)->statements << QString::fromUtf8(static_cast<const char *>(text));
        return 0;
    }
};

} // namespace testing_support
