/*
 * Turns rows of strings into comma-separated UTF-8 in a buffer that starts with the byte-order
 * mark. The buffer goes to the device once it reaches 64 KiB, and at each call of flush. The
 * destructor does not flush, so the caller must call flush after the last row or lose what is
 * still buffered.
 */
#include "platform/sheet/CsvWriter.h"
#include "platform/core/Exception.h"
#include "platform/sheet/SheetTexts.h"
#include <QFileDevice>
#include <QIODevice>

namespace sheet {

namespace {
constexpr qsizetype FlushAt = 1 << 16;

bool needsQuotes(const QString &f)
{
    for (QChar c : f)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}
} // namespace

CsvWriter::CsvWriter(QIODevice *device)
    : m_device(device)
{
    m_buffer.append("\xEF\xBB\xBF");
}

CsvWriter::~CsvWriter() = default;

void CsvWriter::writeRow(const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            m_buffer.append(',');
        const QString &f = fields[i];
        // Quoting doubles each quote, so a"b is written as "a""b".
        if (needsQuotes(f)) {
            QString q = f;
            q.replace(QLatin1Char('"'), QLatin1String("\"\""));
            m_buffer.append('"').append(q.toUtf8()).append('"');
        } else {
            m_buffer.append(f.toUtf8());
        }
    }
    m_buffer.append("\r\n");
    if (m_buffer.size() >= FlushAt)
        flush();
}

void CsvWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    if (m_device->write(m_buffer) != m_buffer.size()) {
        auto *file = qobject_cast<QFileDevice *>(m_device);
        throw Exception(sheet_texts::CannotWrite.arg(file ? file->fileName() : QString(), m_device->errorString()));
    }
    m_buffer.clear();
}

} // namespace sheet
