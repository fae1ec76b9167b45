#pragma once
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace sheet {

// Reads comma-, semicolon- or tab-separated values one record at a time,
// without holding the file: UTF-8 with or without a byte-order mark, or GBK
// (a file that is not valid UTF-8 throughout is taken for GBK). Quoted fields
// as RFC 4180 writes them, line breaks CRLF, LF or CR. The separator is the
// one the first non-empty line uses most (outside quotes); comma when none.
class CsvReader
{
public:
    enum class Encoding { Utf8, Gbk };

    explicit CsvReader(const QString &path); // raises when the file cannot be read

    struct Record
    {
        QStringList fields;
        qint64 line = 0;           // 1-based line the record starts on
        bool unterminated = false; // a quoted field ran to the end of the file
    };
    // The next record; false at the end of the file. A blank line is a
    // record of one empty field.
    bool next(Record &record);

    Encoding encoding() const { return m_encoding; }
    QChar separator() const { return m_separator; }
    qint64 size() const { return m_size; }
    qint64 bytesRead() const { return m_file.pos(); }

private:
    bool fill(); // more text into m_text; false at the end
    void detectSeparator();
    void rewind();

    QFile m_file;
    qint64 m_size = 0;
    qint64 m_start = 0; // after the byte-order mark
    Encoding m_encoding = Encoding::Utf8;
    QStringDecoder m_decoder;
    QString m_text;
    qsizetype m_pos = 0;
    QChar m_separator = QLatin1Char(',');
    qint64 m_line = 1;
    bool m_pendingCr = false; // the last chunk ended on CR
};

} // namespace sheet
