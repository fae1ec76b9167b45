/*
 * Query runs a statement of the system's SQL through the connection's engine and keeps a cursor
 * over the result. Open translates the statement and finds its one updatable table. If the engine
 * also gives a row id column, Open puts that column in front of the select list as a hidden field
 * 0. Results are kept either whole, in m_rows with the m_order permutation from a client-side
 * sort, or in pages fetched on demand and cached most recently used first. Edits go through
 * m_buffer and m_changed. Post writes a native INSERT or UPDATE with bound values and then reads
 * the row back. Field is a handle of query and index that reads and writes through the query.
 */
#include "platform/db/Query.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/DbTexts.h"
#include <QRegularExpression>
#include <algorithm>

namespace db {

namespace {

// Alias of the hidden row id column in the native select, so that it cannot clash with a user
// column of the same name.
const QString RowIdAlias = QStringLiteral("__rowid__");

bool hasOrderBy(const QString &sql)
{
    // Matches the words anywhere in the statement, not only at its end.
    static const QRegularExpression re(QStringLiteral(R"(\border\s+by\b)"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Adds the hidden row id in front of the select list of a native statement.
QString withRowId(const QString &native, const QString &rowIdColumn)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*select\s)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(native);
    // A native statement that does not begin with SELECT gets no row id. Open then falls back to
    // reading everything, with no row ids. Example: "select a from t" with rowid gives "SELECT
    // rowid AS __rowid__, a from t".
    if (!m.hasMatch())
        return {};
    return QStringLiteral("SELECT %1 AS %2, ").arg(rowIdColumn, RowIdAlias) + native.mid(m.capturedEnd());
}

int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    // NULL sorts before every value, and two NULLs are equal.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    // The comparison is numeric only when both values convert and neither is a string, so ints 10
    // and 9 give 1. The strings "10" and "9" fall through to a case-sensitive text comparison and
    // give -1.
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da < db ? -1 : (da > db ? 1 : 0);
    return QString::compare(a.toString(), b.toString());
}

} // namespace

// ---- Field -----------------------------------------------------------------

QString Field::FieldName() const { return m_query->m_names.value(m_index); }
// Goes through currentValue, so while editing or appending the buffer is shown, not the fetched
// row.
QVariant Field::Value() const { return m_query->currentValue(m_index); }
void Field::setValue(const QVariant &value) { m_query->setCurrentValue(m_index, value); }
bool Field::IsNull() const { return Value().isNull(); }
QString Field::AsString() const { return Value().toString(); }
qint64 Field::AsLargeInt() const { return Value().toLongLong(); }
int Field::AsInteger() const { return Value().toInt(); }
double Field::AsFloat() const { return Value().toDouble(); }

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    // A string "true" or "false" is read in any case; another string such as "yes" converts to 0
    // and gives false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false") || s.isEmpty())
            return false;
    }
    return v.toLongLong() != 0;
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // Formats are tried in order, and the first valid parse wins.
    for (const char *fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    // A bare time gets 1899-12-30, the zero day of OLE dates.
    if (t.isValid())
        return QDateTime(QDate(1899, 12, 30), t);
    return {};
}

// ---- Query -----------------------------------------------------------------

Query::Query(Connection *connection) : m_connection(connection) {}
Query::~Query() = default;

void Query::setConnection(Connection *connection)
{
    Close();
    m_connection = connection;
}

void Query::setSQL(const QString &sql)
{
    Close();
    m_sql = sql;
    // The sort is cleared because it names fields of the old statement.
    m_sort.clear(); // a sort names the fields of its own statement
}

Engine &Query::engine() const
{
    if (!m_connection)
        throw Exception(texts::NotOpen);
    return m_connection->engine();
}

void Query::Open()
{
    if (Active())
        return;
    Engine &e = engine();
    const QString native = e.translate(m_sql);
    // The table is taken from the system's SQL, not from the native translation.
    m_table = e.updatableTable(m_sql);
    const QString rowId = e.rowIdColumn();
    // A row id is added only when the statement is updatable and the engine has one; the paged
    // mode below also needs it.
    QString withId = (!m_table.isEmpty() && !rowId.isEmpty()) ? withRowId(native, rowId) : QString();
    m_rows.clear();
    m_order.clear();
    m_pages.clear();
    m_names.clear();
    m_index.clear();
    m_rowIdField = -1;

    m_nativeReversed.clear();
    ResultSet rs;
    // Paging needs row ids. Without them m_paged is cleared, so after Open it tells which mode is
    // in use.
    if (m_paged && !withId.isEmpty()) {
        const bool ordered = hasOrderBy(m_sql);
        // Without an ORDER BY, row id order keeps pages stable between reads and allows
        // fetchPage's backward read.
        m_native = withId + (ordered ? QString() : QStringLiteral(" ORDER BY ") + rowId);
        if (!ordered)
            m_nativeReversed = withId + QStringLiteral(" ORDER BY ") + rowId + QStringLiteral(" DESC");
        rs = e.queryNative(m_native + e.limitClause(0, PageSize));
        // Counted over the translation without the hidden column.
        m_count = e.queryNative(QStringLiteral("SELECT count(*) FROM (%1)").arg(native)).rows.value(0).value(0).toInt();
        m_pages.emplace_front(0, rs.rows);
    } else {
        m_paged = false;
        m_native = withId.isEmpty() ? native : withId;
        rs = e.queryNative(m_native);
        m_rows = std::move(rs.rows);
        m_count = m_rows.size();
    }
    // The hidden column is left out of m_names and m_index, so field numbers start at 0 after it.
    int first = 0;
    if (!withId.isEmpty()) {
        m_rowIdField = 0;
        first = 1;
    }
    for (int i = first; i < rs.names.size(); ++i) {
        m_index.insert(rs.names[i].toLower(), m_names.size());
        m_names << rs.names[i];
    }
    m_state = State::Browse;
    // A sort applies only to rows held whole; paged rows stay in the engine's order.
    if (!m_paged)
        applySort();
    m_cur = m_count > 0 ? 0 : -1;
}

// m_paged and m_table are left as they are, so Open again pages the same way.
void Query::Close()
{
    m_state = State::Inactive;
    m_rows.clear();
    m_order.clear();
    m_pages.clear();
    m_names.clear();
    m_index.clear();
    m_count = 0;
    m_cur = -1;
    m_buffer.clear();
}

void Query::requireActive() const
{
    if (!Active())
        throw Exception(texts::QueryClosed);
}

void Query::requireRow() const
{
    requireActive();
    if (m_cur < 0 || m_cur >= m_count)
        throw Exception(texts::NoCurrentRow);
}

// A query that is appending is not empty, even with no rows.
bool Query::IsEmpty() const { return m_count == 0 && m_state != State::Insert; }
// Next can leave m_cur at m_count, one past the last row, which is Eof.
bool Query::Eof() const { return m_count == 0 || m_cur >= m_count; }
bool Query::Bof() const { return m_count == 0 || m_cur <= 0; }
int Query::RecordCount() const { return m_count; }
int Query::RecNo() const { return m_count == 0 ? -1 : m_cur; }

void Query::First() { requireActive(); m_cur = m_count > 0 ? 0 : -1; }
void Query::Last() { requireActive(); m_cur = m_count - 1; }
void Query::Next() { requireActive(); if (m_cur < m_count) ++m_cur; }
void Query::Prior() { requireActive(); if (m_cur > 0) --m_cur; }
// Clamped to 0..m_count, where m_count is the past-end position; with no rows this gives 0, not
// -1.
void Query::MoveTo(int recNo) { requireActive(); m_cur = std::clamp(recNo, 0, std::max(0, m_count)); }

int Query::FieldIndex(const QString &name) const
{
    QString key = name.toLower();
    // "[Name]" and "name" find the same field.
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    return m_index.value(key, -1);
}

Field Query::FieldByName(const QString &name)
{
    requireActive();
    const int i = FieldIndex(name);
    if (i < 0)
        throw Exception(texts::NoField.arg(name));
    return Field(this, i);
}

// There is no range check here; callers keep recNo in 0..m_count-1.
const Row &Query::rowAt(int recNo)
{
    if (!m_paged)
        return m_rows[m_order[recNo]];
    // Example: recNo = 2*PageSize+5 is row 5 of page 2.
    const int page = recNo / PageSize;
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [page](const auto &p) { return p.first == page; });
    // A missing page is fetched to the front, and the least recently used page is dropped beyond
    // PagesKept. A page that is found moves to the front.
    if (it == m_pages.end()) {
        m_pages.emplace_front(page, fetchPage(page));
        if (int(m_pages.size()) > PagesKept)
            m_pages.pop_back();
        it = m_pages.begin();
    } else if (it != m_pages.begin()) {
        m_pages.splice(m_pages.begin(), m_pages, it);
        it = m_pages.begin();
    }
    static const Row empty;
    const int at = recNo % PageSize;
    // A page shorter than expected yields an empty row instead of reading past its end.
    return at < it->second.size() ? it->second[at] : empty;
}

// One page of a paged cursor. Skipping rows costs as many steps as rows
// skipped, so a page nearer the end is read backwards from the end when the
// rows are in row id order (a grid that shows its last rows at 1,000,000).
QVector<Row> Query::fetchPage(int page)
{
    Engine &e = engine();
    const qint64 from = qint64(page) * PageSize;
    const qint64 n = std::min<qint64>(PageSize, m_count - from);
    const qint64 after = m_count - from - n;
    // Example: with 1,000 rows and pages of 100, page 8 has from 800, n 100 and after 100. Since
    // 800 > 100, it reads 100 rows of the reversed statement from offset 100, then reverses them.
    // Pages at or before the middle read forwards.
    if (m_nativeReversed.isEmpty() || n <= 0 || from <= after)
        return e.queryNative(m_native + e.limitClause(from, PageSize)).rows;
    QVector<Row> rows = e.queryNative(m_nativeReversed + e.limitClause(after, n)).rows;
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// The fetched row at recNo when it is kept, to change in place.
Row *Query::keptRow(int recNo)
{
    if (recNo < 0 || recNo >= m_count)
        return nullptr;
    if (!m_paged)
        return &m_rows[m_order[recNo]];
    // Only cached pages are looked in, and their order of use is left unchanged.
    for (auto &[page, rows] : m_pages)
        if (page == recNo / PageSize)
            return recNo % PageSize < rows.size() ? &rows[recNo % PageSize] : nullptr;
    return nullptr;
}

QVariant Query::Bookmark() const
{
    // The bookmark is the row id, or null without one or off the rows.
    if (m_rowIdField < 0 || m_cur < 0 || m_cur >= m_count)
        return {};
    return const_cast<Query *>(this)->rowAt(m_cur).value(m_rowIdField);
}

int Query::ResyncRow(const QVariant &bookmark)
{
    if (!Active() || m_rowIdField < 0 || bookmark.isNull())
        return -1;
    int recNo = -1;
    // In paged mode only cached pages are searched, so a row on a dropped page gives -1.
    if (m_paged) {
        for (const auto &[page, rows] : m_pages)
            for (int i = 0; i < rows.size() && recNo < 0; ++i)
                if (rows[i].value(m_rowIdField) == bookmark)
                    recNo = page * PageSize + i;
    } else {
        for (int i = 0; i < m_count && recNo < 0; ++i)
            if (m_rows[m_order[i]].value(m_rowIdField) == bookmark)
                recNo = i;
    }
    if (recNo >= 0)
        rereadRow(recNo, bookmark);
    return recNo;
}

QVariant Query::ValueAt(int recNo, int field)
{
    if (recNo < 0 || recNo >= m_count || field < 0 || field >= m_names.size())
        return {};
    // The field index is shifted past the hidden row id.
    return rowAt(recNo).value(field + (m_rowIdField >= 0 ? 1 : 0));
}

QVariant Query::currentValue(int field) const
{
    // In edit or insert state the buffer is returned without any row check.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.value(field);
    requireRow();
    return const_cast<Query *>(this)->ValueAt(m_cur, field);
}

void Query::setCurrentValue(int field, const QVariant &value)
{
    // The first assignment in Browse starts Edit, which raises on a statement that is not
    // updatable or when there is no current row.
    if (m_state == State::Browse)
        Edit();
    if (m_state != State::Edit && m_state != State::Insert)
        throw Exception(texts::NotEditing);
    m_buffer[field] = value;
    m_changed[field] = true;
}

void Query::Append()
{
    requireActive();
    if (m_table.isEmpty())
        throw Exception(texts::NotUpdatable.arg(m_sql));
    m_state = State::Insert;
    // The new row starts all NULL, and unchanged fields are left out of the INSERT.
    m_buffer = Row(m_names.size());
    m_changed = QVector<bool>(m_names.size(), false);
}

void Query::Edit()
{
    requireRow();
    if (m_table.isEmpty())
        throw Exception(texts::NotUpdatable.arg(m_sql));
    // A second Edit keeps the values already typed into the buffer.
    if (m_state == State::Edit)
        return;
    const Row &r = rowAt(m_cur);
    const int off = m_rowIdField >= 0 ? 1 : 0;
    m_buffer = r.mid(off);
    m_changed = QVector<bool>(m_names.size(), false);
    m_state = State::Edit;
}

void Query::Cancel()
{
    // Only the state changes; the fetched row was never touched, so nothing has to be restored.
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
}

void Query::Post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw Exception(texts::NotEditing);
    Engine &e = engine();
    const QString table = e.quoteName(m_table);
    QStringList cols, marks;
    QVariantList values;
    for (int i = 0; i < m_names.size(); ++i) {
        // Only assigned fields are written, each with the engine's bind mark for its column.
        if (m_changed[i]) {
            cols << e.quoteName(m_names[i]);
            marks << e.bindMark(m_table, m_names[i]);
            values << m_buffer[i];
        }
    }
    if (m_state == State::Insert) {
        // With no field set, the table's defaults make the row.
        QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        e.executeNative(sql, values);
        QVariant rowId;
        if (m_rowIdField >= 0)
            rowId = e.queryNative(QStringLiteral("SELECT last_insert_rowid()")).rows.value(0).value(0);
        m_state = State::Browse;
        // The new row goes last whatever the sort, and m_cur moves to it.
        ++m_count;
        Row r;
        if (m_rowIdField >= 0)
            r << rowId;
        r += m_buffer;
        if (m_paged) {
            // The new row ends the last page: kept there when that page is,
            // so that a grid showing the end needs no read at all.
            const int page = (m_count - 1) / PageSize, at = (m_count - 1) % PageSize;
            auto it = std::find_if(m_pages.begin(), m_pages.end(), [page](const auto &p) { return p.first == page; });
            // The row is added only when the last page is cached and ends just before it. A cached
            // page of another size is dropped, so it is read again.
            if (it != m_pages.end() && it->second.size() == at)
                it->second.push_back(r);
            else if (it != m_pages.end())
                m_pages.erase(it);
        } else {
            m_rows.push_back(r);
            m_order.push_back(m_rows.size() - 1);
        }
        m_cur = m_count - 1;
        rereadRow(m_cur, rowId);
        return;
    }
    // Copied, because rowAt may replace the cached page it points into during the statements
    // below.
    const Row old = rowAt(m_cur);
    QVariantList whereValues;
    const QString where = rowCondition(old, whereValues);
    // With nothing changed, no statement runs and the query only returns to Browse.
    if (!cols.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i)
            sets << cols[i] + QLatin1Char('=') + marks[i];
        const int n = e.executeNative(e.updateOne(table, sets.join(QLatin1Char(',')), where), values + whereValues);
        if (n == 0)
            throw Exception(texts::RowNotFound);
    }
    m_state = State::Browse;
    // Every field of the kept row takes the buffer value, changed or not, before the re-read.
    if (Row *r = keptRow(m_cur)) {
        const int off = m_rowIdField >= 0 ? 1 : 0;
        for (int i = 0; i < m_names.size(); ++i)
            (*r)[i + off] = m_buffer[i];
    }
    rereadRow(m_cur, m_rowIdField >= 0 ? old[0] : QVariant());
}

// The condition that finds a fetched row again: its id, or the values it
// was read with (NULL-safe).
QString Query::rowCondition(const Row &old, QVariantList &values)
{
    Engine &e = engine();
    if (m_rowIdField >= 0) {
        values << old[0];
        return e.quoteName(e.rowIdColumn()) + QStringLiteral("=?");
    }
    QStringList parts;
    for (int i = 0; i < m_names.size(); ++i) {
        if (old[i].isNull()) {
            parts << e.quoteName(m_names[i]) + QStringLiteral(" IS NULL");
        } else {
            parts << e.quoteName(m_names[i]) + QStringLiteral("=?");
            values << old[i];
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

// Reads a posted row back, so that defaults, counters and the engine's own
// conversions show as stored.
void Query::rereadRow(int recNo, const QVariant &rowId)
{
    Row *r = keptRow(recNo);
    // Only rows with a row id that are still kept can be re-read; others keep the values as
    // posted.
    if (!r || rowId.isNull() || m_rowIdField < 0)
        return;
    Engine &e = engine();
    QStringList cols;
    for (const QString &n : m_names)
        cols << e.quoteName(n);
    const ResultSet rs = e.queryNative(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                           .arg(cols.join(QLatin1Char(',')), e.quoteName(m_table), e.quoteName(e.rowIdColumn())),
                                       {rowId});
    if (rs.rows.isEmpty())
        return;
    for (int i = 0; i < m_names.size(); ++i)
        (*r)[i + 1] = rs.rows[0][i];
}

void Query::Delete()
{
    requireRow();
    if (m_table.isEmpty())
        throw Exception(texts::NotUpdatable.arg(m_sql));
    Engine &e = engine();
    QVariantList values;
    const QString where = rowCondition(rowAt(m_cur), values);
    // deleteOne limits the statement to one of possibly identical rows.
    e.executeNative(e.deleteOne(e.quoteName(m_table), where), values);
    m_state = State::Browse;
    --m_count;
    if (m_paged) {
        // Every later row moves up by one, so all cached pages are dropped.
        m_pages.clear();
    } else {
        const int removed = m_order[m_cur];
        m_rows.removeAt(removed);
        m_order.removeAt(m_cur);
        // Entries of m_order that point past the removed row shift down by one.
        for (int &o : m_order)
            if (o > removed)
                --o;
    }
    // Deleting the last row moves the cursor to the new last row, or to -1 when none are left.
    if (m_cur >= m_count)
        m_cur = m_count - 1;
}

void Query::setSort(const QString &sortText)
{
    // Kept even when paged or closed, and applied at the next Open that holds rows whole.
    m_sort = sortText;
    if (Active() && !m_paged) {
        applySort();
        m_cur = m_count > 0 ? 0 : -1;
    }
}

void Query::applySort()
{
    // Identity order first, so an empty sort, or an unknown field that throws below, leaves the
    // rows as fetched.
    m_order.resize(m_rows.size());
    for (int i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    if (m_sort.trimmed().isEmpty())
        return;
    struct Key { int field; bool desc; };
    QVector<Key> keys;
    const int off = m_rowIdField >= 0 ? 1 : 0;
    // Comma-separated keys, each "name [asc|desc]". Example: "Name desc, Id" sorts by Name
    // descending, then by Id ascending.
    for (QString part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        static const QRegularExpression dir(QStringLiteral(R"(\s+(asc|desc)$)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = dir.match(part);
        if (m.hasMatch()) {
            desc = m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            part = part.left(m.capturedStart()).trimmed();
        }
        const int f = FieldIndex(part);
        if (f < 0)
            throw Exception(texts::NoField.arg(part));
        keys.push_back({f + off, desc});
    }
    // A stable sort keeps the fetched order among rows whose keys are equal.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (const Key &k : keys) {
            const int c = compareValues(m_rows[a][k.field], m_rows[b][k.field]);
            if (c != 0)
                return k.desc ? c > 0 : c < 0;
        }
        return false;
    });
}

} // namespace db
