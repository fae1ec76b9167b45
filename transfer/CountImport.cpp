/*
 * Imports stocktaking counts from a CSV file into a table. ImportCounts checks the file type, the
 * table and its two columns, then reads records inside one transaction: the first non-blank record
 * may be a header, and each other record must give a barcode and a count for CountWriter. A bad
 * line throws, and the Transaction destructor then rolls back all writes; a cancel is rolled back
 * the same way.
 */
#include "transfer/CountImport.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/sheet/CsvReader.h"
#include "transfer/CountWriter.h"
#include <QFileInfo>
#include <climits>

namespace transfer {

namespace {

// Blanks as a scan trims them: every control character and space.
QString trimBlanks(const QString &s)
{
    // Only code units up to 0x20 are blanks, so a no-break space stays in a field.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

bool isBlank(const sheet::CsvReader::Record &r)
{
    // A line of separators only, like ",,", has several fields and is not blank.
    return r.fields.size() == 1 && trimBlanks(r.fields[0]).isEmpty();
}

// A whole non-negative count that a count column holds; -1 otherwise.
qint64 parseCount(const QString &text)
{
    const QString t = trimBlanks(text);
    // Ten digits at most keep n far from overflow; 99999999999 fails here and 3000000000 fails the
    // INT_MAX check. Leading zeros pass: 007 is 7.
    if (t.isEmpty() || t.size() > 10)
        return -1;
    qint64 n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n <= INT_MAX ? n : -1;
}

bool hasDigit(const QString &text)
{
    for (QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

// Where the barcode and the count stand on a line.
struct Columns
{
    int barcode = 0;
    int count = 1;
    bool named = false; // found by a header's names: other fields may follow
};

// The first line is a header when its count field holds no digit at all;
// a header that names both columns says where they stand.
bool readHeader(const sheet::CsvReader::Record &r, const ImportInput &in, Columns &cols)
{
    // A second field with any digit means data: "0012,3" is not a header.
    if (r.fields.size() < 2 || hasDigit(r.fields[1]))
        return false;
    int b = -1, c = -1;
    for (int i = 0; i < r.fields.size(); ++i) {
        const QString name = trimBlanks(r.fields[i]);
        if (name.compare(in.barcodeColumn, Qt::CaseInsensitive) == 0)
            b = i;
        else if (name.compare(in.countColumn, Qt::CaseInsensitive) == 0)
            c = i;
    }
    // If either name is missing, the line is still skipped as a header and the positions stay 0
    // and 1; a repeated name keeps its last position.
    if (b >= 0 && c >= 0)
        cols = {b, c, true};
    return true;
}

class Transaction
{
public:
    explicit Transaction(db::Connection &c) : m_c(c) { m_c.BeginTrans(); }
    // Errors are swallowed because the destructor runs while an import exception unwinds, and a
    // throw here would end the program.
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_c.RollbackTrans();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        m_c.CommitTrans();
        m_done = true;
    }

private:
    db::Connection &m_c;
    bool m_done = false;
};

} // namespace

ImportOutcome ImportCounts(const ImportInput &input)
{
    const QString suffix = QFileInfo(input.file).suffix().toLower();
    // Only workbook extensions are refused; any other name is read as CSV.
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls"))
        throw Exception(transfer_texts::ImportCsvOnly.arg(input.file));
    db::Connection &conn = *input.connection;
    QString table;
    for (const QString &t : conn.GetTableNames())
        if (t.compare(input.table, Qt::CaseInsensitive) == 0)
            table = t;
    if (table.isEmpty())
        throw Exception(transfer_texts::NoSuchTable.arg(input.table));
    const QStringList columns = conn.GetFieldNames(table);
    if (!columns.contains(input.barcodeColumn, Qt::CaseInsensitive) || !columns.contains(input.countColumn, Qt::CaseInsensitive))
        throw Exception(transfer_texts::NotCountTable.arg(table, input.barcodeColumn, input.countColumn));

    sheet::CsvReader reader(input.file);
    CountWriter writer(conn.engine(), table, input.barcodeColumn, input.countColumn);

    ImportOutcome outcome;
    // Begun after the reader and the writer exist, so a failure in either leaves no open
    // transaction.
    Transaction transaction(conn);
    Columns cols;
    bool first = true;
    qint64 lines = 0;
    sheet::CsvReader::Record r;
    while (reader.next(r)) {
        if (isBlank(r))
            continue;
        if (r.unterminated)
            throw Exception(transfer_texts::Unterminated.arg(r.line));
        if (first) {
            first = false;
            if (readHeader(r, input, cols))
                continue;
        }
        // Unnamed columns need exactly two fields; a named header allows extra fields. A short
        // line gets an empty barcode and a count of -1 here.
        const bool shapeOk = cols.named ? r.fields.size() > std::max(cols.barcode, cols.count) : r.fields.size() == 2;
        const QString barcode = shapeOk ? trimBlanks(r.fields[cols.barcode]) : QString();
        const qint64 count = shapeOk ? parseCount(r.fields[cols.count]) : -1;
        if (barcode.isEmpty() || count < 0)
            throw Exception(transfer_texts::BadLine.arg(r.line).arg(r.fields.join(reader.separator())));
        writer.add(barcode, count);
        if (input.progress && ++lines % ProgressStep == 0 && !input.progress(reader.bytesRead(), reader.size())) {
            outcome = {};
            outcome.cancelled = true;
            return outcome; // rolled back by the transaction
        }
    }
    // Batched lines still wait in the writer and must be written before the commit.
    writer.flush();
    transaction.commit();
    outcome.added = writer.added();
    outcome.raised = writer.raised();
    if (input.progress)
        input.progress(reader.size(), reader.size());
    return outcome;
}

} // namespace transfer
