/*
 * Adds barcode counts to a table one line at a time, or in batches of BatchLines when the engine
 * has a row-id column. A flushed batch looks up each distinct barcode's row in one query, sums the
 * counts for each existing row into one UPDATE, and inserts new barcodes with multi-row INSERTs.
 * Barcodes that differ only in letter case go through addNow in their original order instead. The
 * added and raised totals match those of adding the lines one by one.
 */
#include "transfer/CountWriter.h"
#include "platform/db/Engine.h"
#include <QMap>
#include <QSet>
#include <QStringList>

namespace transfer {

namespace {
// Small enough that binding a statement's parameters (the driver looks
// each one up by position, in time growing with their number) stays cheap.
constexpr int BatchLines = 100;
// Rows per multi-row insert, each binding two parameters.
constexpr int InsertRows = 100;
} // namespace

CountWriter::CountWriter(db::Engine &engine, const QString &table, const QString &barcodeColumn, const QString &countColumn)
    : m_engine(engine)
    , m_table(engine.quoteName(table))
    , m_barcode(engine.quoteName(barcodeColumn))
    , m_count(engine.quoteName(countColumn))
{
    // COALESCE makes a NULL count start from 0. The parameters are the count, then the barcode.
    m_raise = engine.updateOne(m_table, QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(m_count), QStringLiteral("%1 = ?").arg(m_barcode));
    m_insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ").arg(m_table, m_barcode, m_count);
    m_batched = !engine.rowIdColumn().isEmpty();
}

void CountWriter::addNow(const Line &line)
{
    // An update that touches a row means the barcode was there; otherwise a row is inserted.
    if (m_engine.executeNative(m_raise, {line.count, line.barcode}) > 0) {
        ++m_raised;
    } else {
        m_engine.executeNative(m_insert + QStringLiteral("(?, ?)"), {line.barcode, line.count});
        ++m_added;
    }
}

void CountWriter::add(const QString &barcode, qint64 count)
{
    if (!m_batched) {
        addNow({barcode, count});
        return;
    }
    m_lines.push_back({barcode, count});
    if (m_lines.size() >= BatchLines)
        flush();
}

void CountWriter::flush()
{
    if (m_lines.isEmpty())
        return;
    // The batch's distinct texts. Texts that differ only in letter case may
    // or may not be one barcode, as the column compares: their lines go one
    // at a time, in order.
    QStringList texts;
    QHash<QString, int> index;
    QHash<QString, int> folded;
    QSet<QString> oneByOne;
    for (const Line &l : m_lines) {
        if (index.contains(l.barcode))
            continue;
        index.insert(l.barcode, texts.size());
        const QString f = l.barcode.toCaseFolded();
        // For example, in a batch of abc, ABC, abc: ABC folds like abc, so both texts go one by
        // one, and the second abc was already skipped above as indexed.
        if (const auto it = folded.constFind(f); it != folded.constEnd()) {
            oneByOne << l.barcode << texts[*it];
        } else {
            folded.insert(f, texts.size());
        }
        texts << l.barcode;
    }
    // Each text's row, if it has one: the column's own comparison decides.
    const QString id = m_engine.rowIdColumn();
    QStringList values;
    QVariantList params;
    for (int i = 0; i < texts.size(); ++i) {
        values << QStringLiteral("(?, ?)");
        params << i << texts[i];
    }
    // column1 is the text's position and column2 the text, as SQLite names VALUES columns; a
    // barcode matching several rows takes the one with the lowest row id.
    const db::ResultSet found = m_engine.queryNative(
        QStringLiteral("SELECT column1, (SELECT %1 FROM %2 WHERE %3 = column2 ORDER BY %1 LIMIT 1) FROM (VALUES %4)")
            .arg(id, m_table, m_barcode, values.join(QLatin1Char(','))),
        params);
    QVector<QVariant> rowOf(texts.size());
    for (const db::Row &r : found.rows)
        rowOf[r[0].toInt()] = r[1];

    QMap<qint64, qint64> raises;               // row id -> sum
    QVector<qint64> newCount(texts.size(), -1); // a new row's count
    // A text met three times with no row yields one insert of the summed count, with added 1 and
    // raised 2, as line-by-line adding would.
    for (const Line &l : m_lines) {
        if (oneByOne.contains(l.barcode)) {
            addNow(l);
            continue;
        }
        const int i = index.value(l.barcode);
        if (!rowOf[i].isNull()) {
            raises[rowOf[i].toLongLong()] += l.count;
            ++m_raised;
        } else if (newCount[i] >= 0) {
            newCount[i] += l.count;
            ++m_raised;
        } else {
            newCount[i] = l.count;
            ++m_added;
        }
    }
    m_lines.clear();
    // One UPDATE per existing row, however many lines raised it.
    for (auto it = raises.cbegin(); it != raises.cend(); ++it)
        m_engine.executeNative(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 = ?").arg(m_table, m_count, id),
                               {it.value(), it.key()});
    values.clear();
    params.clear();
    auto insert = [&] {
        if (!values.isEmpty())
            m_engine.executeNative(m_insert + values.join(QLatin1Char(',')), params);
        values.clear();
        params.clear();
    };
    for (int i = 0; i < texts.size(); ++i) {
        if (newCount[i] < 0 || oneByOne.contains(texts[i]))
            continue;
        values << QStringLiteral("(?, ?)");
        params << texts[i] << newCount[i];
        if (values.size() >= InsertRows)
            insert();
    }
    insert();
}

} // namespace transfer
