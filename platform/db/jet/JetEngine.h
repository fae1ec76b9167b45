#pragma once
#include "platform/db/Engine.h"
#include <QSqlDatabase>

struct sqlite3;

namespace db {

// The embedded engine: an SQLite file in the place of the Access file, with
// the Access SQL the system writes translated to SQLite's and Jet's
// functions registered on the handle.
class JetEngine : public Engine
{
public:
    explicit JetEngine(const QString &file);
    ~JetEngine() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    void setTimeout(int seconds) override;

    QString translate(const QString &sql) override;
    int executeNative(const QString &sql, const QVariantList &params = {}) override;
    ResultSet queryNative(const QString &sql, const QVariantList &params = {}) override;

    QStringList tables() override;
    QStringList columns(const QString &table) override;

    void begin() override;
    void commit() override;
    void rollback() override;

    QString quoteName(const QString &name) const override;
    QString rowIdColumn() const override { return QStringLiteral("rowid"); }
    QString limitClause(qint64 offset, qint64 count) const override;

    QString file() const { return m_file; }
    sqlite3 *handle() const { return m_handle; }

private:
    [[noreturn]] void fail(const QString &engineMessage, const QString &sql, int code) const;

    QString m_file;
    QString m_name;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    int m_timeout = 30;
};

} // namespace db
