/*
 * Tests transfer::ExportTable on the 数据盘点 count table. CSV and XLSX output are read back by
 * independent Python readers, and the CSV also makes a round trip through transfer::ImportCounts.
 * Further tests cover the header-only result on an empty table, cancellation through the progress
 * callback, and refusals raised as Exception with their cause. The Export fixture adds fill, run
 * and folder helpers on top of CountTable's database, files and count readers.
 */
#include "platform/core/Exception.h"
#include "transfer/CountExport.h"
#include "transfer/CountImport.h"
#include "tests/transfer/TransferFixture.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace testing_support;

namespace {

// Barcodes that spreadsheets and naive CSV writers get wrong.
QString barcodeNo(int i)
{
    // The six kinds cycle with i % 6, and every kind embeds i, so all barcodes are distinct. For
    // example, i = 6 gives "00000006" and i = 7 gives "690" + 1000000007 = 6901000000007.
    switch (i % 6) {
    case 0: return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));             // leading zeros
    case 1: return QStringLiteral("690%1").arg(1000000000LL + i);                    // 13-digit EAN
    case 2: return QStringLiteral("商品%1号").arg(i);                                 // Chinese text
    case 3: return QStringLiteral("A\"%1\"B").arg(i);                                // quotes
    case 4: return QStringLiteral("x,%1;y\t").arg(i) + QStringLiteral("z");          // separators
    default: return QStringLiteral("0%1E5").arg(i);                                  // reads as a number
    }
}

// Fixture for the export tests.
struct Export : CountTable
{
    // Inserts n rows in one transaction, with counts i % 97, so they range from 0 to 96.
    void fill(int n)
    {
        db.connection->BeginTrans();
        for (int i = 0; i < n; ++i)
            add(barcodeNo(i), i % 97);
        db.connection->CommitTrans();
    }
    // Exports the fixture table to a file in the scratch folder; with no progress given, the
    // export runs to the end.
    transfer::ExportOutcome run(const QString &name, transfer::Progress progress = {})
    {
        transfer::ExportInput in;
        in.connection = db.connection.get();
        in.table = QStringLiteral("数据盘点");
        in.file = file(name);
        in.progress = std::move(progress);
        return transfer::ExportTable(in);
    }
    // Hidden files are listed too, so a leftover temporary file would show up.
    QStringList folder() const { return QDir(files.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(Export, CsvRoundTripKeepsEveryBarcodeAndCount)
{
    fill(10000);
    const std::map<QString, qint64> before = counts();
    // 10000 distinct keys prove barcodeNo produced no duplicates.
    ASSERT_EQ(before.size(), 10000u);
    EXPECT_EQ(run(QStringLiteral("count.csv")).rows, 10000);

    QFile f(file(QStringLiteral("count.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(64);
    EXPECT_TRUE(head.startsWith("\xEF\xBB\xBF\xE6\x9D\xA1\xE5\xBD\xA2\xE7\xA0\x81,\xE7\x9B\x98")) << head.toStdString(); // BOM, 条形码,盘...
    // Read back by Python's csv module, an independent RFC 4180 reader.
    const QByteArray json = RunPython(QStringLiteral(
        "import csv,json,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
        "print(json.dumps(rows))\n"), {f.fileName()});
    const QJsonArray rows = QJsonDocument::fromJson(json).array();
    // One header row plus one row for each of the 10000 records.
    ASSERT_EQ(rows.size(), 10001);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("条形码"));
    EXPECT_EQ(rows[0].toArray()[1].toString(), QStringLiteral("盘点数量"));
    std::map<QString, qint64> read;
    for (int i = 1; i < rows.size(); ++i)
        read[rows[i].toArray()[0].toString()] = rows[i].toArray()[1].toString().toLongLong();
    EXPECT_EQ(read, before);

    // Imported into an empty table, the export gives the same table.
    db.connection->Execute(QStringLiteral("Delete from [数据盘点]"));
    transfer::ImportInput in;
    in.connection = db.connection.get();
    in.table = QStringLiteral("数据盘点");
    in.file = f.fileName();
    // The import must add every row and raise none, giving back exactly the same barcodes and
    // counts.
    const transfer::ImportOutcome o = transfer::ImportCounts(in);
    EXPECT_EQ(o.added, 10000);
    EXPECT_EQ(o.raised, 0);
    EXPECT_EQ(counts(), before);
    // The row count confirms nothing beyond the exported rows was added.
    EXPECT_EQ(rowCount(), 10000);
}

TEST_F(Export, XlsxKeepsBarcodesAsTextAndCountsAsNumbers)
{
    fill(10000);
    const std::map<QString, qint64> before = counts();
    EXPECT_EQ(run(QStringLiteral("count.xlsx")).rows, 10000);
    const QByteArray json = RunPython(QStringLiteral(
        "import json,sys,openpyxl\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "ws=wb.active\n"
        "rows=[[c.value for c in r] for r in ws.iter_rows()]\n"
        "types=sorted({type(r[0]).__name__+'/'+type(r[1]).__name__ for r in rows[1:]})\n"
        "print(json.dumps({'rows':rows,'types':types,'bold':[ws.cell(1,1).font.b,ws.cell(2,1).font.b],\n"
        "  'widths':[ws.column_dimensions['A'].width,ws.column_dimensions['B'].width]}))\n"),
        {file(QStringLiteral("count.xlsx"))});
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    // Every data row is str/int, so barcodes with leading zeros or an E5 tail stay text while
    // counts stay numbers.
    EXPECT_EQ(o[QStringLiteral("types")].toArray(), QJsonArray({QStringLiteral("str/int")}));
    // Only the header row is bold.
    EXPECT_EQ(o[QStringLiteral("bold")].toArray(), QJsonArray({true, false}));
    const QJsonArray rows = o[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 10001);
    EXPECT_EQ(rows[0].toArray(), QJsonArray({QStringLiteral("条形码"), QStringLiteral("盘点数量")}));
    std::map<QString, qint64> read;
    for (int i = 1; i < rows.size(); ++i)
        read[rows[i].toArray()[0].toString()] = rows[i].toArray()[1].toInteger();
    EXPECT_EQ(read, before);
    // Sized to the content: the longest barcode (a Chinese one counts double)
    // against the header of the count column.
    const QJsonArray widths = o[QStringLiteral("widths")].toArray();
    // The ranges allow for the width algorithm's padding while failing on a column left at a
    // default width or sized far beyond its content.
    EXPECT_GE(widths[0].toDouble(), 13.0);
    EXPECT_LE(widths[0].toDouble(), 20.0);
    EXPECT_GE(widths[1].toDouble(), 8.0);
    EXPECT_LE(widths[1].toDouble(), 12.0);
}

TEST_F(Export, EmptyTableGivesTheHeaderOnly)
{
    EXPECT_EQ(run(QStringLiteral("empty.csv")).rows, 0);
    QFile f(file(QStringLiteral("empty.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An empty table still yields the BOM and the header line ending in CRLF, and nothing else.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("条形码,盘点数量\r\n").toUtf8());
}

TEST_F(Export, CancelledExportLeavesTheOldFileAndNoOther)
{
    // With 3000 rows, progress is reported after every 1000.
    fill(3000);
    for (const QString &name : {QStringLiteral("old.csv"), QStringLiteral("old.xlsx")}) {
        write(name, "old content");
        int reports = 0;
        // Returning false from the second report, at 2000 of 3000, cancels the export.
        const transfer::ExportOutcome o = run(name, [&](qint64 done, qint64 total) {
            EXPECT_EQ(total, 3000);
            EXPECT_EQ(done, 1000 * ++reports);
            return reports < 2;
        });
        EXPECT_TRUE(o.cancelled);
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old content")) << name.toStdString();
    }
    // Only the two old files remain, so the cancelled export left no temporary file behind.
    EXPECT_EQ(folder(), QStringList({QStringLiteral("old.csv"), QStringLiteral("old.xlsx")}));
}

TEST_F(Export, RefusalsNameTheirCause)
{
    struct Case { const char *table; QString file; const char *message; };
    // An unknown extension, a missing table and an unwritable path each raise an Exception whose
    // Message names its cause.
    const Case cases[] = {
        {"数据盘点", QStringLiteral("count.txt"), "不支持的文件类型"},
        {"没有这张表", QStringLiteral("count.csv"), "表[没有这张表]不存在"},
        {"数据盘点", QStringLiteral("no/such/folder/count.csv"), "无法写入文件"},
    };
    for (const Case &c : cases) {
        transfer::ExportInput in;
        in.connection = db.connection.get();
        in.table = QString::fromUtf8(c.table);
        in.file = file(c.file);
        try {
            transfer::ExportTable(in);
            // Reached only if ExportTable returned instead of raising.
            ADD_FAILURE() << c.file.toStdString();
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.message))) << e.Message.toStdString();
        }
    }
    // No refusal leaves any file in the folder.
    EXPECT_TRUE(folder().isEmpty());
}

} // namespace
