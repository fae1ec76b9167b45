/*
 * Checks that CsvReader detects the separator and the encoding (UTF-8, UTF-8 with BOM, or GBK),
 * handles quoting, and records the line each record starts on. Other cases check that records are
 * unchanged when CRLF pairs, doubled quotes or multi-byte characters fall on the reader's 64 KiB
 * chunk boundaries. readBytes writes the bytes to a temporary file and collects every record with
 * its line. A final test checks that CsvWriter adds a BOM and quotes only fields that need it.
 */
#include "platform/sheet/CsvReader.h"
#include "platform/sheet/CsvWriter.h"
#include "tests/common/QtPrinters.h"
#include <QBuffer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Read
{
    QList<QStringList> records;
    QList<qint64> lines;
    QChar separator;
    sheet::CsvReader::Encoding encoding;
};

Read readBytes(const QByteArray &bytes)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("f.csv")));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    sheet::CsvReader r(f.fileName());
    // The separator and encoding are available right after construction, before the first next
    // call. This shows the reader detects them when it opens the file.
    Read out{{}, {}, r.separator(), r.encoding()};
    sheet::CsvReader::Record rec;
    while (r.next(rec)) {
        out.records << rec.fields;
        out.lines << rec.line;
    }
    return out;
}

TEST(CsvReader, SeparatorsEncodingsAndQuotes)
{
    QStringEncoder gbk("GB18030");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QList<QStringList> records;
        char separator;
        sheet::CsvReader::Encoding encoding;
    };
    using E = sheet::CsvReader::Encoding;
    const Case cases[] = {
        {"comma, LF", "a,1\nb,2\n", {{"a", "1"}, {"b", "2"}}, ',', E::Utf8},
        {"semicolon, CRLF, no last line end", "a;1\r\nb;2", {{"a", "1"}, {"b", "2"}}, ';', E::Utf8},
        {"tab, CR only", "a\t1\rb\t2\r", {{"a", "1"}, {"b", "2"}}, '\t', E::Utf8},
        {"the first line's most used separator", "x;y,z;w\n1;2\n", {{"x", "y,z", "w"}, {"1", "2"}}, ';', E::Utf8},
        {"separators inside quotes do not count", "\"a,b,c\";1\n", {{"a,b,c", "1"}}, ';', E::Utf8},
        {"doubled quotes, line breaks in quotes", "\"say \"\"hi\"\"\",\"x\r\ny\"\n", {{"say \"hi\"", "x\r\ny"}}, ',', E::Utf8},
        {"a quote inside an unquoted field is text", "ab\"c,1\n", {{"ab\"c", "1"}}, ',', E::Utf8},
        {"BOM", "\xEF\xBB\xBF条,1\n", {{"条", "1"}}, ',', E::Utf8},
        {"GBK", gbk.encode(QStringLiteral("条形码,数量\n甲,1\n")), {{"条形码", "数量"}, {"甲", "1"}}, ',', E::Gbk},
        {"blank lines are records of one empty field", "\n\na,1\n", {{""}, {""}, {"a", "1"}}, ',', E::Utf8},
    };
    for (const Case &c : cases) {
        const Read r = readBytes(c.bytes);
        EXPECT_EQ(r.records, c.records) << c.name;
        EXPECT_EQ(r.separator, QLatin1Char(c.separator)) << c.name;
        EXPECT_EQ(r.encoding, c.encoding) << c.name;
    }
}

TEST(CsvReader, ChunkBoundariesAndLineNumbers)
{
    // The reader decodes 64 KiB at a time: a CRLF, a doubled quote and a
    // multi-byte character each straddle a chunk's end somewhere here.
    const QByteArray pad(65535, 'p');
    for (int shift = 0; shift <= 16; ++shift) {
        const QByteArray head = pad.left(pad.size() - shift);
        const QByteArray bytes = head + ",1\r\n\"q\"\"r\",2\r\n条码,3\n";
        const Read r = readBytes(bytes);
        ASSERT_EQ(r.records.size(), 3) << shift;
        EXPECT_EQ(r.records[0], QStringList({QString::fromLatin1(head), "1"})) << shift;
        EXPECT_EQ(r.records[1], QStringList({"q\"r", "2"})) << shift;
        EXPECT_EQ(r.records[2], QStringList({"条码", "3"})) << shift;
        EXPECT_EQ(r.lines, (QList<qint64>{1, 2, 3})) << shift;
    }
    EXPECT_EQ(readBytes("\"a\nb\",1\n\"c\r\nd\",2\nz,3\n").lines, (QList<qint64>{1, 3, 5}));
    // A CRLF inside a quoted field, split between two chunks, is one line end.
    const QByteArray quoted = "\"" + QByteArray(65535 - 1, 'q') + "\r\nz\",1\nbad,x\n";
    EXPECT_EQ(readBytes(quoted).lines, (QList<qint64>{1, 3}));
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    sheet::CsvWriter w(&buffer);
    w.writeRow({"0012", "a,b", "say \"hi\"", "x\ny", "条码", ""});
    w.flush();
    // The writer puts a BOM first and ends each row with CRLF. Fields containing a separator, a
    // quote or a line break are quoted, with inner quotes doubled. "0012" keeps its leading zeros
    // unquoted, and the empty last field stays bare.
    EXPECT_EQ(buffer.data(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("0012,\"a,b\",\"say \"\"hi\"\"\",\"x\ny\",条码,\r\n").toUtf8());
}

} // namespace
