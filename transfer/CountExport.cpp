/*
 * Writes a table's rows to a CSV or xlsx file chosen by the file's extension. ExportTable reads
 * through a TableReader and gives one Sink the header, then each row, then finish. The sink writes
 * into a ReplacingFile's temporary path, which is committed only after finish succeeds, so a
 * failure or a cancel never puts a partial file at the target. Progress is asked every
 * ProgressStep rows and once more at the end.
 */
#include "transfer/CountExport.h"
#include "platform/core/Exception.h"
#include "platform/sheet/CsvWriter.h"
#include "platform/sheet/ReplacingFile.h"
#include "platform/sheet/SheetTexts.h"
#include "platform/sheet/XlsxWriter.h"
#include "transfer/TableReader.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace transfer {

namespace {

// A value as a CSV cell: dates in the system's form, numbers without
// exponent noise, NULL empty.
QString cellText(const QVariant &v)
{
    // NULL is an empty cell; a double such as 0.1 prints with 15 significant digits as 0.1,
    // without binary noise in its last digits.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

// Writes rows to one kind of file.
class Sink
{
public:
    virtual ~Sink() = default;
    // Called in order: header once, row once per table row, then finish once.
    virtual void header(const QStringList &names) = 0;
    virtual void row(const db::Row &values) = 0;
    virtual void finish() = 0;
};

class CsvSink : public Sink
{
public:
    explicit CsvSink(const QString &path)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(sheet_texts::CannotWrite.arg(path, m_file.errorString()));
        m_writer = std::make_unique<sheet::CsvWriter>(&m_file);
    }
    void header(const QStringList &names) override { m_writer->writeRow(names); }
    void row(const db::Row &values) override
    {
        m_cells.clear();
        for (const QVariant &v : values)
            m_cells << cellText(v);
        m_writer->writeRow(m_cells);
    }
    void finish() override
    {
        // Buffered text must reach the file before close, or the error check would miss a failed
        // write.
        m_writer->flush();
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            throw Exception(sheet_texts::CannotWrite.arg(m_file.fileName(), m_file.errorString()));
    }

private:
    QFile m_file;
    // Declared after m_file, so it is destroyed before the file it writes to.
    std::unique_ptr<sheet::CsvWriter> m_writer;
    QStringList m_cells;
};

class XlsxSink : public Sink
{
public:
    XlsxSink(const QString &path, QVector<bool> asText)
        : m_writer(path), m_asText(std::move(asText)) {}
    void header(const QStringList &names) override { m_writer.writeHeader(names); }
    void row(const db::Row &values) override
    {
        m_cells.clear();
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values[i];
            // A text column writes cellText's string instead of the typed value; NULL stays NULL
            // in every column.
            m_cells << (i < m_asText.size() && m_asText[i] && !v.isNull() ? QVariant(cellText(v)) : v);
        }
        m_writer.writeRow(m_cells);
    }
    void finish() override { m_writer.close(); }

private:
    sheet::XlsxWriter m_writer;
    QVector<bool> m_asText;
    QVariantList m_cells;
};

} // namespace

ExportOutcome ExportTable(const ExportInput &input)
{
    const QString suffix = QFileInfo(input.file).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx"))
        throw Exception(transfer_texts::UnknownFileType.arg(input.file));
    TableReader reader(*input.connection, input.table);
    const QStringList names = reader.names();
    // Counting costs a query, so it runs only when a total will be reported.
    const qint64 total = input.progress ? reader.count() : 0;

    sheet::ReplacingFile target(input.file);
    std::unique_ptr<Sink> sink;
    if (suffix == QLatin1String("csv")) {
        sink = std::make_unique<CsvSink>(target.tempPath());
    } else {
        QVector<bool> asText;
        for (const QString &n : names)
            asText << input.textColumns.contains(n, Qt::CaseInsensitive);
        sink = std::make_unique<XlsxSink>(target.tempPath(), asText);
    }
    sink->header(names);
    ExportOutcome outcome;
    db::Row row;
    while (reader.next(row)) {
        sink->row(row);
        ++outcome.rows;
        if (input.progress && outcome.rows % ProgressStep == 0 && !input.progress(outcome.rows, total)) {
            outcome.cancelled = true;
            return outcome; // the temporary file goes with target
        }
    }
    sink->finish();
    // The sink and its open file go before the temporary is committed in the target's place.
    sink.reset();
    target.commit();
    // A last report with the full count, even when the row total is not a multiple of
    // ProgressStep.
    if (input.progress)
        input.progress(outcome.rows, total);
    return outcome;
}

} // namespace transfer
