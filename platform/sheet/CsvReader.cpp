/*
 * Reads a delimited text file record by record. The constructor settles the encoding (UTF-8 with
 * or without a byte order mark, else GB18030) and the separator. next then splits records out of a
 * decoded buffer, which fill tops up in chunks. rewind resets file position, decoder, buffer and
 * line count together, so every pass starts with it; the constructor makes two passes before the
 * caller's first next. m_pos indexes m_text, and each fill drops the consumed prefix, so a
 * position holds only until the next fill.
 */
#include "platform/sheet/CsvReader.h"
#include "platform/core/Exception.h"
#include "platform/sheet/SheetTexts.h"

namespace sheet {

namespace {
// 65536 bytes per read. A multibyte character split at a chunk edge comes out whole on the next
// decode, because the decoder keeps its state.
constexpr qint64 Chunk = 1 << 16;
constexpr const char *GbkCodec = "GB18030"; // GBK's superset: nothing is lost
} // namespace

CsvReader::CsvReader(const QString &path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw Exception(sheet_texts::CannotRead.arg(path, m_file.errorString()));
    m_size = m_file.size();
    // A UTF-8 byte order mark spares the scan and is skipped by every rewind through m_start.
    if (m_file.peek(3) == QByteArray("\xEF\xBB\xBF")) {
        m_start = 3;
    } else {
        // One pass over the bytes: is it UTF-8 throughout?
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The scan stops at the first invalid sequence, and any such error switches the whole file
        // to GB18030.
        while (!m_file.atEnd() && !utf8.hasError()) {
            const QString part = utf8.decode(m_file.read(Chunk));
            Q_UNUSED(part)
        }
        const QString tail = utf8.decode(QByteArray()); // a sequence cut off at the end
        Q_UNUSED(tail)
        if (utf8.hasError())
            m_encoding = Encoding::Gbk;
    }
    if (m_file.error() != QFileDevice::NoError)
        throw Exception(sheet_texts::CannotRead.arg(path, m_file.errorString()));
    rewind();
    // detectSeparator reads through the file, so the second rewind puts next back at the first
    // record.
    detectSeparator();
    rewind();
}

void CsvReader::rewind()
{
    m_file.seek(m_start);
    // A fresh decoder drops any partial sequence left from the previous pass.
    m_decoder = m_encoding == Encoding::Utf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder(GbkCodec);
    m_text.clear();
    m_pos = 0;
    m_line = 1;
    m_pendingCr = false;
}

bool CsvReader::fill()
{
    if (m_file.atEnd())
        return false;
    const QByteArray bytes = m_file.read(Chunk);
    // An empty read while not at end means a read error, not end of data.
    if (bytes.isEmpty())
        throw Exception(sheet_texts::CannotRead.arg(m_file.fileName(), m_file.errorString()));
    // Keeps the unread tail from m_pos and appends the new text, so callers must look at
    // m_text[m_pos] again after a fill.
    m_text = m_text.mid(m_pos) + m_decoder.decode(bytes);
    m_pos = 0;
    return true;
}

void CsvReader::detectSeparator()
{
    Record r;
    // The first line that holds anything.
    while (next(r)) {
        if (r.fields.size() == 1 && r.fields[0].isEmpty())
            continue;
        break;
    }
    // Separators seen outside quotes: re-read that line's raw text.
    rewind();
    int counts[3] = {0, 0, 0};
    const QChar seps[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    bool quoted = false;
    qint64 line = 1;
    // The raw pass flips the quote state on every quote, so a doubled quote leaves it unchanged,
    // and it counts separators outside quotes from that line on. It ends at the first line end
    // once any separator has been counted, or at end of data.
    for (;;) {
        if (m_pos >= m_text.size() && !fill())
            break;
        const QChar c = m_text[m_pos++];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (line >= r.line && (counts[0] || counts[1] || counts[2]))
                break;
            ++line;
            continue;
        }
        if (quoted && c == QLatin1Char('\n'))
            ++line;
        if (!quoted && line >= r.line)
            for (int i = 0; i < 3; ++i)
                if (c == seps[i])
                    ++counts[i];
    }
    // The largest count wins. Ties, and a line with no separator at all, go to the earlier of
    // comma, semicolon and tab, so comma is the fallback. Example: a;b;c,d counts 1, 2 and 0,
    // giving ';'.
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    m_separator = seps[best];
}

bool CsvReader::next(Record &record)
{
    record.fields.clear();
    record.unterminated = false;
    if (m_pos >= m_text.size() && !fill())
        return false;
    // The previous record ended on a CR that was the last character of the buffer. A leading LF
    // here completes that CRLF and is skipped; if nothing follows it, there is no further record.
    if (m_pendingCr) {
        // CRLF split between two chunks.
        m_pendingCr = false;
        if (m_text[m_pos] == QLatin1Char('\n')) {
            ++m_pos;
            if (m_pos >= m_text.size() && !fill())
                return false;
        }
    }
    record.line = m_line;
    QString field;
    bool quoted = false;   // inside a quoted field
    bool wasQuoted = false; // the field began with a quote
    bool atFieldStart = true;
    for (;;) {
        // End of data ends the record with the field in progress. Inside quotes the record is
        // marked unterminated but still returned.
        if (m_pos >= m_text.size() && !fill()) {
            record.unterminated = quoted;
            record.fields << field;
            return true;
        }
        const QChar c = m_text[m_pos++];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A quote at the buffer end needs the next character: a second quote makes one
                // literal quote, while anything else or end of data closes the quotes.
                if (m_pos >= m_text.size())
                    fill();
                if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
                    field += c;
                    ++m_pos;
                } else {
                    quoted = false;
                }
            } else {
                // Inside quotes, a CR at the buffer end triggers a fill, so a CRLF raises the line
                // count once, on its LF, while a lone CR or LF counts by itself. The line breaks
                // stay in the field text.
                if (c == QLatin1Char('\r') && m_pos >= m_text.size())
                    fill(); // is it CRLF?
                if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (m_pos >= m_text.size() || m_text[m_pos] != QLatin1Char('\n'))))
                    ++m_line;
                field += c;
            }
            continue;
        }
        // Only a quote as the first character of a field opens quoting; anywhere else it is kept
        // as text. Text after a closing quote joins the same field, so "ab"c gives abc.
        if (c == QLatin1Char('"') && atFieldStart) {
            quoted = wasQuoted = true;
            atFieldStart = false;
            continue;
        }
        if (c == m_separator) {
            record.fields << field;
            field.clear();
            atFieldStart = true;
            wasQuoted = false;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++m_line;
            // Outside quotes, CR, LF and CRLF each end a record. A CR at the buffer end sets
            // m_pendingCr for the next call.
            if (c == QLatin1Char('\r')) {
                if (m_pos < m_text.size()) {
                    if (m_text[m_pos] == QLatin1Char('\n'))
                        ++m_pos;
                } else {
                    m_pendingCr = true;
                }
            }
            // A blank line thus yields one empty field, and a file that ends in a line break
            // yields no empty record after it.
            record.fields << field;
            return true;
        }
        atFieldStart = false;
        field += c;
    }
}

} // namespace sheet
