#pragma once
#include "platform/db/Engine.h"
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace testing_support {

// A stand-in for a server the tests cannot reach: it records every
// statement as sent, and keeps just enough of a catalogue (tables and their
// columns, as CREATE TABLE, ALTER TABLE ... ADD and DROP TABLE leave them)
// for the catalogue checks of the code under test.
class RecordingEngine : public db::Engine
{
public:
    explicit RecordingEngine(QStringList *log, QMap<QString, QStringList> tables = {})
        : m_log(log), m_tables(std::move(tables)) {}

    // The answer to queries: rows of one value each, under the given name.
    QString answerName = QStringLiteral("NUM");
    QVector<QVariant> answer = {0};

    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void setTimeout(int) override {}
    QString translate(const QString &sql) override { return sql; }
    int executeNative(const QString &sql, const QVariantList & = {}) override
    {
        *m_log << sql;
        static const QRegularExpression create(QStringLiteral("^CREATE TABLE \\[([^\\]]+)\\]"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression alter(QStringLiteral("^Alter Table \\[([^\\]]+)\\] Add "),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression drop(QStringLiteral("^Drop Table \\[([^\\]]+)\\]"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression added(QStringLiteral("(?:Add |,\\s*)\\[([^\\]]+)\\]"));
        if (const auto m = create.match(sql); m.hasMatch())
            m_tables.insert(m.captured(1), {QStringLiteral("ID")});
        else if (const auto m = drop.match(sql); m.hasMatch())
            m_tables.remove(m.captured(1));
        else if (const auto m = alter.match(sql); m.hasMatch())
            for (auto it = added.globalMatch(sql.mid(m.capturedStart(1) - 1)); it.hasNext();)
                m_tables[m.captured(1)] << it.next().captured(1);
        return 0;
    }
    db::ResultSet queryNative(const QString &sql, const QVariantList & = {}) override
    {
        *m_log << sql;
        db::ResultSet rs;
        rs.names = {answerName};
        if (sql.contains(QLatin1String("sysobjects")))
            for (const QVariant &v : answer)
                rs.rows.append({v});
        return rs;
    }
    QStringList tables() override { return m_tables.keys(); }
    QStringList columns(const QString &table) override { return m_tables.value(table); }
    void begin() override {}
    void commit() override {}
    void rollback() override {}
    QString quoteName(const QString &name) const override { return QLatin1Char('[') + name + QLatin1Char(']'); }

private:
    QStringList *m_log;
    QMap<QString, QStringList> m_tables;
    bool m_open = false;
};

} // namespace testing_support
