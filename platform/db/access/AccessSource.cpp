/*
 * Reads an Access file through libmdb. The constructor opens and checks the file and its
 * catalogue, openTable loads one table's columns and indexes and rewinds it, and next fetches rows
 * whose values the getters read from libmdb's page buffer. Handle owns the libmdb file and the
 * single open table, so opening another table frees the previous one. Null flags are cracked
 * lazily once per row, and longValue gathers Memo and OLE data from long-value pages.
 */
#include "platform/db/access/AccessSource.h"
#include "platform/core/Exception.h"
#include "platform/db/access/AccessText.h"
#include "platform/db/access/AccessTexts.h"
#include <QFile>
#include <QStringList>
#include <mdbtools.h>

namespace db::access {

struct AccessSource::Handle
{
    MdbHandle *mdb = nullptr;
    MdbTableDef *table = nullptr;
    bool jet3 = false;
    // The open table is freed before the file it was read from is closed.
    ~Handle()
    {
        if (table)
            mdb_free_tabledef(table);
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {
MdbColumn *columnAt(MdbTableDef *t, int i)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
}

// These are the object kinds listed as not converted; any other type, tables included, yields
// null.
const QString *kindOf(int objectType)
{
    switch (objectType) {
    case MDB_QUERY: return &texts::Query;
    case MDB_FORM: return &texts::Form;
    case MDB_REPORT: return &texts::Report;
    case MDB_MACRO: return &texts::Macro;
    case MDB_MODULE: return &texts::Module;
    case MDB_LINKED_TABLE: return &texts::LinkedTable;
    default: return nullptr;
    }
}
// The catalogue is read row by row and a damaged page just ends it early:
// every object the file records must have been read, or tables would be
// missing without a word.
bool catalogComplete(MdbHandle *mdb)
{
    char name[] = "MSysObjects";
    MdbTableDef *t = mdb_read_table_by_name(mdb, name, MDB_ANY);
    if (!t)
        return false;
    bool ok = mdb_read_columns(t) != nullptr;
    if (ok) {
        mdb_rewind_table(t);
        unsigned rows = 0;
        // The number of rows fetched must equal the count the catalogue records; a catalogue whose
        // columns cannot be read fails as well.
        while (mdb_fetch_row(t))
            ++rows;
        ok = rows == t->num_rows;
    }
    mdb_free_tabledef(t);
    return ok;
}
} // namespace

AccessSource::AccessSource(const QString &path)
    : m(std::make_unique<Handle>())
    , m_path(path)
{
    // libmdb reads the whole header and catalogue: a file that is not one
    // (or a cut-off one) must not get that far.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 4096)
        throw Exception(texts::CannotOpen.arg(path));
    f.close();
    m->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m->mdb)
        throw Exception(texts::CannotOpen.arg(path));
    m->jet3 = m->mdb->f->jet_version == MDB_VER_JET3;
    // Jet 3 text uses a code page, taken from the file or 1252 when the file records none; later
    // versions decode without one.
    if (m->jet3)
        m_codePage = std::make_unique<CodePageText>(m->mdb->f->code_page ? m->mdb->f->code_page : 1252);
    if (!mdb_read_catalog(m->mdb, MDB_ANY) || !catalogComplete(m->mdb))
        throw Exception(texts::NoCatalog.arg(path));
}

AccessSource::~AccessSource() = default;

QString AccessSource::versionName() const
{
    switch (m->mdb->f->jet_version) {
    case MDB_VER_JET3: return QStringLiteral("Jet 3");
    case MDB_VER_JET4: return QStringLiteral("Jet 4");
    default: return QStringLiteral("ACE");
    }
}

QStringList AccessSource::tables() const
{
    QStringList out;
    for (unsigned i = 0; i < m->mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m->mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            out << QString::fromUtf8(e->object_name);
    }
    return out;
}

QVector<AccessSource::Object> AccessSource::otherObjects() const
{
    QVector<Object> out;
    for (unsigned i = 0; i < m->mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m->mdb->catalog, i));
        const QString name = QString::fromUtf8(e->object_name);
        // "~sq_..." are the hidden statements behind forms and reports;
        // "MSys..." objects belong to Access itself.
        if (const QString *kind = kindOf(e->object_type);
            kind && !name.startsWith(QLatin1Char('~')) && !name.startsWith(QLatin1String("MSys")))
            out.push_back({*kind, name});
    }
    return out;
}

void AccessSource::openTable(const QString &name)
{
    // Only one table is open at a time, so the previous definition is freed before the lookup.
    if (m->table) {
        mdb_free_tabledef(m->table);
        m->table = nullptr;
    }
    m_tableName = name;
    m_columns.clear();
    m_indexes.clear();
    MdbCatalogEntry *entry = nullptr;
    // The name must match a table entry exactly; an unknown name throws CannotReadTable.
    for (unsigned i = 0; i < m->mdb->num_catalog && !entry; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m->mdb->catalog, i));
        if (e->object_type == MDB_TABLE && QString::fromUtf8(e->object_name) == name)
            entry = e;
    }
    MdbTableDef *t = entry ? mdb_read_table(entry) : nullptr;
    if (!t || !mdb_read_columns(t))
        throw Exception(texts::CannotReadTable.arg(name));
    m->table = t;
    mdb_read_indices(t);
    m_recordedRows = t->num_rows;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn *c = columnAt(t, int(i));
        Column col;
        col.name = QString::fromUtf8(c->name);
        col.type = c->col_type;
        // Jet 3 stores Text at one byte per character and later versions at two, so the byte size
        // is halved for the later ones.
        col.chars = m->jet3 ? c->col_size : c->col_size / 2;
        col.precision = c->col_prec;
        col.scale = c->col_scale;
        col.autoNumber = c->col_type == MDB_LONGINT && c->is_long_auto;
        const char *req = mdb_col_get_prop(c, "Required");
        // The column is required only when its Required property reads yes, in any case; a missing
        // property means not required.
        col.required = req && QByteArray(req).compare("yes", Qt::CaseInsensitive) == 0;
        m_columns.push_back(col);
    }
    for (unsigned i = 0; i < t->num_idxs; ++i) {
        auto *x = static_cast<MdbIndex *>(g_ptr_array_index(t->indices, i));
        if (x->index_type == 2 || x->num_keys == 0) // the far side of a relationship
            continue;
        Index idx;
        idx.name = QString::fromUtf8(x->name);
        // Type 1 is the primary key, and a primary key always counts as unique.
        idx.primary = x->index_type == 1;
        idx.unique = idx.primary || (x->flags & MDB_IDX_UNIQUE);
        bool ok = true;
        // key_col_num is 1-based. An index naming any column outside the table is dropped whole,
        // and keys past MDB_MAX_IDX_COLS are ignored.
        for (unsigned k = 0; k < x->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            const int pos = x->key_col_num[k] - 1;
            ok = ok && pos >= 0 && pos < int(t->num_cols);
            idx.columns << pos;
            idx.descending << (x->key_col_order[k] == MDB_DESC);
        }
        if (ok)
            m_indexes.push_back(idx);
    }
    // Rewound so that the first call to next returns the first row.
    mdb_rewind_table(t);
}

bool AccessSource::next()
{
    // The null mask belongs to the row, so it is cracked again, when needed, for each fetched row.
    m_nullsKnown = false;
    return mdb_fetch_row(m->table) != 0;
}

// The row's null mask, read only for variable-length values of no length
// (an empty text and a Null look alike after the fetch).
void AccessSource::crackNulls()
{
    MdbTableDef *t = m->table;
    // Every column starts as null, so in a row that cannot be found or cracked, zero-length values
    // read as Null.
    m_nulls.fill(1, int(t->num_cols));
    m_nullsKnown = true;
    int start = 0;
    size_t size = 0;
    // The fetch has already advanced cur_row, so the current row is cur_row - 1; a value of zero
    // means no row was fetched.
    if (t->cur_row == 0 || mdb_find_row(m->mdb, int(t->cur_row) - 1, &start, &size) != 0)
        return;
    std::vector<MdbField> fields(t->num_cols);
    if (mdb_crack_row(t, start & 0x1fff, size, fields.data()) < 0)
        return;
    for (unsigned i = 0; i < t->num_cols; ++i)
        m_nulls[fields[i].colnum] = char(fields[i].is_null);
}

bool AccessSource::isNull(int i)
{
    const MdbColumn *c = columnAt(m->table, i);
    // A Yes/No keeps its value in the null mask, so it is never Null.
    if (c->col_type == MDB_BOOL)
        return false;
    if (c->cur_value_len > 0)
        return false;
    // A fixed-size column with no value bytes is Null; only a variable-length column can instead
    // hold an empty value.
    if (c->is_fixed)
        return true;
    if (!m_nullsKnown)
        crackNulls();
    return m_nulls[i] != 0;
}

bool AccessSource::boolValue(int i) const
{
    // A Yes/No is its bit in the null mask: set is Yes.
    return columnAt(m->table, i)->cur_value_len == 0;
}

const unsigned char *AccessSource::fixed(int i) const
{
    // Points into libmdb's page buffer rather than a copy, and is read while the row is current.
    return m->mdb->pg_buf + columnAt(m->table, i)->cur_value_start;
}

int AccessSource::valueStart(int i) const
{
    return columnAt(m->table, i)->cur_value_start;
}

QString AccessSource::decode(QByteArrayView raw)
{
    if (m->jet3)
        return m_codePage->decode(raw);
    return DecodeJet4Text(raw);
}

QString AccessSource::text(int i)
{
    const MdbColumn *c = columnAt(m->table, i);
    if (c->col_type == MDB_MEMO)
        return decode(longValue(i));
    const char *p = reinterpret_cast<const char *>(m->mdb->pg_buf + c->cur_value_start);
    QString s = decode(QByteArrayView(p, c->cur_value_len));
    // A null decode becomes an empty string, so a zero-length Text yields an empty value.
    return s.isNull() ? QString(QLatin1String("")) : s;
}

QByteArray AccessSource::bytes(int i)
{
    const MdbColumn *c = columnAt(m->table, i);
    if (c->col_type == MDB_OLE)
        return longValue(i);
    return QByteArray(reinterpret_cast<const char *>(m->mdb->pg_buf + c->cur_value_start), c->cur_value_len);
}

QString AccessSource::decimalText(int i) const
{
    const MdbColumn *c = columnAt(m->table, i);
    // libmdb formats the value from the row's bytes using the column's scale and precision; the
    // string it returns is freed with g_free.
    char *s = mdb_numeric_to_string(m->mdb, c->cur_value_start, c->col_scale, c->col_prec);
    const QString out = QString::fromLatin1(s);
    g_free(s);
    return out;
}

// A Memo or OLE value: a 12-byte header in the row (length with two flag
// bits, and where the data lies), the data after it, on one long-value
// page, or on a chain of them. Anything short of the recorded length raises.
QByteArray AccessSource::longValue(int i)
{
    const MdbColumn *c = columnAt(m->table, i);
    const int len = c->cur_value_len;
    // A value too short for the header is empty; a length of 0 gives a non-null empty array.
    if (len < MDB_MEMO_OVERHEAD)
        return QByteArray(len == 0 ? "" : nullptr, 0);
    unsigned char head[MDB_MEMO_OVERHEAD];
    memcpy(head, m->mdb->pg_buf + c->cur_value_start, MDB_MEMO_OVERHEAD);
    const quint32 word = quint32(mdb_get_int32(head, 0));
    // The low 30 bits are the length; the top bit marks data inline in the row, and the next bit a
    // single long-value record.
    const qint64 total = word & 0x3FFFFFFF;
    auto broken = [&] { return Exception(texts::LongValueBroken.arg(m_tableName, QString::fromUtf8(c->name))); };
    QByteArray out;
    if (word & 0x80000000) { // inline
        if (len - MDB_MEMO_OVERHEAD < total)
            throw broken();
        return QByteArray(reinterpret_cast<const char *>(m->mdb->pg_buf + c->cur_value_start + MDB_MEMO_OVERHEAD), total);
    }
    // Otherwise the header's second word holds the page and row of the first record.
    int pgRow = int(mdb_get_int32(head, 4));
    void *buf = nullptr;
    int start = 0;
    size_t size = 0;
    if (word & 0x40000000) { // one long-value record
        if (mdb_find_pg_row(m->mdb, pgRow, &buf, &start, &size) != 0 || qint64(size) < total)
            throw broken();
        return QByteArray(static_cast<const char *>(buf) + start, total);
    }
    out.reserve(total);
    // A chain of records, each beginning with the place of the next one.
    for (int guard = 0; out.size() < total; ++guard) {
        // The read ends with LongValueBroken on a next place of 0 before the total is reached, a
        // record under 4 bytes, or more than 2^20 records.
        if (pgRow == 0 || guard > 1 << 20 || mdb_find_pg_row(m->mdb, pgRow, &buf, &start, &size) != 0 || size < 4)
            throw broken();
        const char *p = static_cast<const char *>(buf) + start;
        // From the last record only what the total still needs is taken. For example, with a total
        // of 10 and two 12-byte records of 8 payload bytes each, the read takes 8 and then 2.
        out.append(p + 4, qMin<qint64>(qint64(size) - 4, total - out.size()));
        pgRow = int(mdb_get_int32(buf, start));
    }
    return out;
}

} // namespace db::access
