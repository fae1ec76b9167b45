#pragma once
#include <QHash>
#include <QString>
#include <QVector>

namespace db { class Engine; }

namespace transfer {

// Adds counts to a table shaped like the stocktaking table: a barcode's row
// has its count raised, a new barcode gets a row, and the barcodes compare
// as the table's column compares them (without regard to letter case in the
// stocktaking table). The outcome is that of adding line after line; on an
// engine with row ids, lines are gathered so that many take one lookup and
// one insert.
class CountWriter
{
public:
    CountWriter(db::Engine &engine, const QString &table, const QString &barcodeColumn, const QString &countColumn);

    void add(const QString &barcode, qint64 count);
    void flush(); // before the transaction commits

    qint64 added() const { return m_added; }
    qint64 raised() const { return m_raised; }

private:
    struct Line
    {
        QString barcode;
        qint64 count;
    };
    void addNow(const Line &line);

    db::Engine &m_engine;
    QString m_table, m_barcode, m_count;
    QString m_raise, m_insert;
    bool m_batched = false;
    QVector<Line> m_lines;
    qint64 m_added = 0;
    qint64 m_raised = 0;
};

} // namespace transfer
