#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

struct S_MdbTableDef;

namespace db::access {

class CodePageText;

// A genuine Access file read through libmdb: its user tables with columns,
// keys and rows, and the objects that are not tables. Values come as the
// file stores them; the caller decides what they become.
class AccessSource
{
public:
    struct Column
    {
        QString name;
        int type = 0;       // libmdb's MDB_... code
        int chars = 0;      // Text width in characters
        int precision = 0, scale = 0;
        bool autoNumber = false;
        bool required = false;
    };
    struct Index
    {
        QString name;
        bool primary = false, unique = false;
        QVector<int> columns;   // positions in the table's columns
        QVector<bool> descending;
    };
    struct Object
    {
        QString kind; // query, form, report ... (texts::Query ...)
        QString name;
    };

    explicit AccessSource(const QString &path); // raises when it cannot be read
    ~AccessSource();
    AccessSource(const AccessSource &) = delete;
    AccessSource &operator=(const AccessSource &) = delete;

    QString versionName() const; // "Jet 3", "Jet 4", "ACE"
    QStringList tables() const;  // user tables, MSys... skipped, in catalogue order
    QVector<Object> otherObjects() const;

    // Opens a table for reading; the row count is the one the file records.
    void openTable(const QString &name);
    QString tableName() const { return m_tableName; }
    const QVector<Column> &columns() const { return m_columns; }
    const QVector<Index> &indexes() const { return m_indexes; }
    qint64 recordedRows() const { return m_recordedRows; }

    // The next row; false at the end.
    bool next();
    // Values of the current row (i: column position).
    bool isNull(int i);
    bool boolValue(int i) const;
    const unsigned char *fixed(int i) const; // the stored bytes of a fixed-size value
    QString text(int i);                     // Text and Memo
    QByteArray bytes(int i);                 // OLE, Binary
    QString decimalText(int i) const;        // Decimal, exactly
    int valueStart(int i) const;

private:
    QString decode(QByteArrayView raw);
    QByteArray longValue(int i);
    void crackNulls();

    struct Handle;
    std::unique_ptr<Handle> m;
    QString m_path;
    QString m_tableName;
    QVector<Column> m_columns;
    QVector<Index> m_indexes;
    qint64 m_recordedRows = 0;
    QVector<char> m_nulls;
    bool m_nullsKnown = false;
    std::unique_ptr<CodePageText> m_codePage;
};

} // namespace db::access
