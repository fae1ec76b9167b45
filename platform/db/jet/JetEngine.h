#pragma once
#include "platform/core/Exception.h"
#include "platform/db/Engine.h"
#include "platform/db/jet/JetSql.h"
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>

struct sqlite3;

namespace db {

// The embedded engine: an SQLite file in the place of the Access file, with
// the Access SQL the system writes translated to SQLite's and Jet's
// functions registered on the handle (see jet/README.md for the forms).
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
    int execute(const QString &sql) override;
    int executeNative(const QString &sql, const QVariantList &params = {}) override;
    ResultSet queryNative(const QString &sql, const QVariantList &params = {}) override;

    QStringList tables() override;
    QStringList columns(const QString &table) override;

    void begin() override;
    void commit() override;
    void rollback() override;

    ChangeMark changeMark() override;
    QString updatableTable(const QString &sql) override;
    QString bindMark(const QString &table, const QString &column) override;
    QString quoteName(const QString &name) const override;
    QString rowIdColumn() const override { return QStringLiteral("rowid"); }
    QString limitClause(qint64 offset, qint64 count) const override;

    QString file() const { return m_file; }
    sqlite3 *handle() const { return m_handle; }

    // The translation of one statement, from the cache when it was seen;
    // valid until the next call.
    const jet::Statement &statement(const QString &sql);
    // How many statement texts the cache holds (benchmarks, tests).
    int cachedTranslations() const { return m_cache.size(); }
    // How many statements were translated in full since the schema changed.
    int translations() const { return m_cache.translations(); }
    // Forget what is known of the tables, after a change of the schema.
    void schemaChanged();

private:
    Exception failure(const QString &message, const QString &sql) const;
    [[noreturn]] void fail(const QString &engineMessage, const QString &sql, int code) const;
    const jet::ColumnTypes *tableColumns(const QString &table);
    void startClock();
    static int progress(void *self);

    QString m_file;
    QString m_name;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    int m_timeout = 30;

    jet::TranslationCache m_cache;
    jet::SchemaLookup m_lookup;
    QHash<QString, jet::ColumnTypes> m_tables; // lower-case name
    QSet<QString> m_missingTables;
    quint64 m_generation = 0;

    mutable QString m_lastError; // the engine's words of the last failure
    QString m_lastAccess, m_lastNative; // the last statement translate() gave
    QElapsedTimer m_clock;
    qint64 m_deadline = -1; // ms on m_clock, -1 without a limit
};

} // namespace db
