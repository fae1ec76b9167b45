/*
 * Holds the connection string and command time-out as plain settings and owns at most one Engine.
 * CreateEngine picks that engine from the string's Provider key or from its ODBC form. Open and
 * OpenOn give the time-out to the engine before opening it, and the engine is stored only after
 * its open returns. Every command, catalogue and transaction call goes through engine(), which
 * raises until an open engine is held, so Open must come first. Close, also run by the destructor,
 * closes the engine and drops it.
 */
#include "platform/db/Connection.h"
#include "platform/core/Exception.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbTexts.h"
#include "platform/db/Engine.h"
#include "platform/db/jet/JetEngine.h"
#include "platform/db/odbc/OdbcConnectionString.h"
#include "platform/db/odbc/OdbcEngine.h"

namespace db {

std::unique_ptr<Engine> CreateEngine(const QString &connectionString)
{
    const ConnectionString cs(connectionString);
    // Lower-cased, so a provider such as "Microsoft.ACE.OLEDB.12.0" is matched by its prefix in
    // any case.
    const QString provider = cs.value(QStringLiteral("Provider")).toLower();
    if (provider.startsWith(QLatin1String("microsoft.jet.oledb")) || provider.startsWith(QLatin1String("microsoft.ace.oledb"))) {
        const QString file = cs.value(QStringLiteral("Data Source"));
        if (file.isEmpty())
            throw Exception(texts::NoDataSource);
        return std::make_unique<JetEngine>(file);
    }
    // Anything that is not Jet or ACE is offered to the ODBC translation; an empty result means no
    // known form, and the whole string goes into the message.
    const QString odbc = odbc::ToOdbc(connectionString);
    if (!odbc.isEmpty())
        return std::make_unique<OdbcEngine>(odbc);
    throw Exception(texts::UnknownProvider.arg(connectionString));
}

Connection::Connection() = default;

Connection::Connection(const QString &connectionString)
    : m_connectionString(connectionString)
{
}

Connection::~Connection()
{
    Close();
}

void Connection::setConnectionString(const QString &text)
{
    m_connectionString = text;
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    // A live engine takes the new time-out at once; otherwise it is passed on at the next open.
    if (m_engine)
        m_engine->setTimeout(seconds);
}

void Connection::Open()
{
    // An open engine is kept as is; a changed connection string only takes effect after Close.
    if (Connected())
        return;
    auto engine = CreateEngine(m_connectionString);
    engine->setTimeout(m_commandTimeout);
    engine->open(); // raises; a failed engine is dropped whole
    m_engine = std::move(engine);
}

void Connection::OpenOn(std::unique_ptr<Engine> engine)
{
    // The current engine is closed first, so if the new engine's open throws, the connection is
    // left closed.
    Close();
    engine->setTimeout(m_commandTimeout);
    engine->open();
    m_engine = std::move(engine);
}

void Connection::Close()
{
    if (m_engine) {
        m_engine->close();
        m_engine.reset();
    }
}

bool Connection::Connected() const
{
    return m_engine && m_engine->isOpen();
}

Engine &Connection::engine()
{
    // Connected() is checked rather than the pointer alone, so an engine that is held but no
    // longer open also raises.
    if (!Connected())
        throw Exception(texts::NotOpen);
    return *m_engine;
}

int Connection::Execute(const QString &sql)
{
    return engine().execute(sql);
}

QStringList Connection::GetTableNames()
{
    return engine().tables();
}

QStringList Connection::GetFieldNames(const QString &table)
{
    return engine().columns(table);
}

void Connection::BeginTrans()
{
    engine().begin();
}

void Connection::CommitTrans()
{
    engine().commit();
}

void Connection::RollbackTrans()
{
    engine().rollback();
}

} // namespace db
