#pragma once
#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace sheet {

// Comma-separated values as RFC 4180 writes them: CRLF line ends, a field
// quoted when it holds a comma, a quote or a line break, quotes doubled.
// UTF-8 with a byte-order mark, so that spreadsheets on Chinese desktops do
// not take it for the local code page.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice *device); // writes the byte-order mark
    ~CsvWriter();
    void writeRow(const QStringList &fields);
    void flush(); // raises when the device refuses

private:
    QIODevice *m_device;
    QByteArray m_buffer;
};

} // namespace sheet
