#pragma once
#include "platform/db/Engine.h"
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <list>
#include <optional>

namespace db {

class Connection;
class Query;

// One field of the current row of a Query, as ADO's Fields("name").
class Field
{
public:
    Field(Query *query, int index) : m_query(query), m_index(index) {}

    QString FieldName() const;
    QVariant Value() const;
    void setValue(const QVariant &value);
    bool IsNull() const;

    QString AsString() const;
    qint64 AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;

private:
    Query *m_query;
    int m_index;
};

// The ADO query of the system. Static cursor: the rows are fetched when it
// opens. A paged query (for grids over large tables) fetches pages of rows as
// they are read instead and keeps only a few in memory.
//
// A query over one table (select ... from T [where ...] [order by ...]) can
// append, edit, post and delete rows, also on tables without a key: the
// embedded engine locates rows by their hidden row id, others by the values
// the row was read with.
class Query
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Query(Connection *connection = nullptr);
    ~Query();

    Connection *connection() const { return m_connection; }
    void setConnection(Connection *connection);

    QString SQL() const { return m_sql; }
    void setSQL(const QString &sql);

    void setPaged(bool paged) { m_paged = paged; }
    bool paged() const { return m_paged; }

    void Open();
    void Close();
    bool Active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    bool IsEmpty() const;
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    int RecNo() const; // 0-based position, -1 when empty
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(int recNo);

    int FieldCount() const { return m_names.size(); }
    QStringList FieldNames() const { return m_names; }
    Field FieldByName(const QString &name);
    Field FieldAt(int index) { return Field(this, index); }
    int FieldIndex(const QString &name) const; // -1 when missing

    // The value at any fetched row without moving the cursor (grids).
    QVariant ValueAt(int recNo, int field);

    // The hidden id of the current row (null when the engine has none), and
    // the fetched row with that id read again from the table: its position,
    // or -1 when no fetched row carries it (a paged cursor only searches the
    // pages it keeps).
    QVariant Bookmark() const;
    int ResyncRow(const QVariant &bookmark);

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // Sort of the fetched rows: "[F] ASC, [G] DESC"; empty keeps the order
    // of the statement. A new statement (setSQL) starts without one.
    QString Sort() const { return m_sort; }
    void setSort(const QString &sortText);

private:
    friend class Field;
    QVariant currentValue(int field) const;
    void setCurrentValue(int field, const QVariant &value);
    const Row &rowAt(int recNo);
    Row *keptRow(int recNo);
    QVector<Row> fetchPage(int page);
    void applySort();
    void fetchStatic();
    void requireActive() const;
    void requireRow() const;
    void rereadRow(int recNo, const QVariant &rowId);
    QString rowCondition(const Row &old, QVariantList &values);
    Engine &engine() const;

    Connection *m_connection = nullptr;
    QString m_sql;
    bool m_paged = false;
    State m_state = State::Inactive;
    QString m_sort;

    QStringList m_names;
    QHash<QString, int> m_index; // lower-case name -> field
    int m_rowIdField = -1;       // index into the fetched row, hidden
    QString m_table;             // base table when updatable
    QString m_native;            // translated statement
    QString m_nativeReversed;    // paged, in row id order: the same rows from the end

    // Static cursor.
    QVector<Row> m_rows;
    QVector<int> m_order;
    // Paged cursor.
    int m_count = 0;
    static constexpr int PageSize = 200;
    static constexpr int PagesKept = 8;
    std::list<std::pair<int, QVector<Row>>> m_pages; // most recent first

    int m_cur = -1;
    Row m_buffer;
    QVector<bool> m_changed;
};

} // namespace db
