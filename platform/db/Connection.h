#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace db {

class Engine;

// The ADO connection of the system: a connection string kept as text (the
// system edits it), open and close, a command time-out, commands and the
// catalogue. The engine is chosen by the connection string when it opens:
// "Provider=Microsoft.Jet.OLEDB.4.0" is the embedded engine on the file named
// by "Data Source"; SQLOLEDB, SQLNCLI*, MSOLEDBSQL or "Driver=" is ODBC.
class Connection
{
public:
    Connection();
    explicit Connection(const QString &connectionString);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString ConnectionString() const { return m_connectionString; }
    void setConnectionString(const QString &text);

    int CommandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);

    void Open();
    // Opens on an engine of the caller's instead of the one the connection
    // string names (a host's own engine; tests that record statements).
    void OpenOn(std::unique_ptr<Engine> engine);
    void Close();
    bool Connected() const;

    // Runs one statement as a command; the number of rows affected.
    int Execute(const QString &sql);

    // Catalogue: user tables and views in catalogue order; columns of one table.
    QStringList GetTableNames();
    QStringList GetFieldNames(const QString &table);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // The open engine; raises when the connection is closed.
    Engine &engine();

private:
    QString m_connectionString;
    int m_commandTimeout = 30;
    std::unique_ptr<Engine> m_engine;
};

// Picks the engine for a connection string (not opened yet).
std::unique_ptr<Engine> CreateEngine(const QString &connectionString);

} // namespace db
