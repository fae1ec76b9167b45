#pragma once
#include "platform/db/Engine.h"
#include <QSqlDatabase>

namespace db {

// SQL Server (or any ODBC source) through Qt's ODBC driver. Statements pass
// as written; rows of a query are located by their values for updates.
// The command time-out is the statement's query time-out, and a statement
// still running when it is up is cancelled.
class OdbcEngine : public Engine
{
public:
    explicit OdbcEngine(const QString &odbcConnectionString);
    ~OdbcEngine() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    void setTimeout(int seconds) override { m_timeout = seconds; }

    QString translate(const QString &sql) override { return sql; }
    int executeNative(const QString &sql, const QVariantList &params = {}) override;
    ResultSet queryNative(const QString &sql, const QVariantList &params = {}) override;

    QStringList tables() override;
    QStringList columns(const QString &table) override;

    void begin() override;
    void commit() override;
    void rollback() override;

    QString quoteName(const QString &name) const override;
    QString updateOne(const QString &table, const QString &set, const QString &where) const override;
    QString deleteOne(const QString &table, const QString &where) const override;

    QString odbcConnectionString() const { return m_odbc; }

private:
    class Statement;
    [[noreturn]] void fail(const QString &message, const QString &sql) const;

    QString m_odbc;
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
    enum class Dbms { SqlServer, Sqlite, Other } m_dbms = Dbms::Other;
    int m_timeout = 30;
};

} // namespace db
