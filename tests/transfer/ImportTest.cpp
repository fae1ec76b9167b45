/*
 * Tests ImportCounts on the fixture's stocktaking table, writing each CSV into a temporary
 * directory first. The cases cover the accepted file forms, sums of repeated and case-differing
 * barcodes across the writer's batches, the messages for a bad or unclosed line, cancelling
 * through progress, and refusals; several check that a failed or cancelled import leaves the table
 * as it was.
 */
#include "platform/core/Exception.h"
#include "transfer/CountImport.h"
#include "tests/transfer/TransferFixture.h"
#include <QStringEncoder>

using namespace testing_support;

namespace {

// GB18030 gives these common Chinese characters the same bytes as GBK, so this yields a GBK file.
QByteArray gbk(const QString &text)
{
    QStringEncoder e("GB18030");
    return e.encode(text);
}

struct Import : CountTable
{
    transfer::ImportOutcome run(const QString &name, transfer::Progress progress = {})
    {
        transfer::ImportInput in;
        in.connection = db.connection.get();
        in.table = QStringLiteral("数据盘点");
        in.file = file(name);
        in.progress = std::move(progress);
        return transfer::ImportCounts(in);
    }
};

TEST_F(Import, ReadsTheFormsOfCountFiles)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::map<QString, qint64> table; // after the import into {"0012": 1}
        qint64 added, raised;
    };
    const QString zh = QStringLiteral("商品甲");
    // Traced: 0012,3 raises the seeded row to 4 and 6901234567892,2 adds one; in the semicolon
    // case the header names no known column, so it is skipped and the fields stay positional, and
    // 0099,0 still gets a row; ABC raises abc's row, as the column ignores case.
    const Case cases[] = {
        {"plain comma, no header", "0012,3\n6901234567892,2\n", {{"0012", 4}, {"6901234567892", 2}}, 1, 1},
        {"BOM, header, CRLF", "\xEF\xBB\xBF条形码,盘点数量\r\n0012,1\r\n", {{"0012", 2}}, 0, 1},
        {"semicolon with header", "barcode;count\n0012;5\n0099;0\n", {{"0012", 6}, {"0099", 0}}, 1, 1},
        {"tab", "0012\t2\n\n  0013 \t 7 \n", {{"0012", 3}, {"0013", 7}}, 1, 1},
        {"GBK", gbk(zh + QStringLiteral(",2\n") + zh + QStringLiteral(",1\n")), {{"0012", 1}, {zh, 3}}, 1, 1},
        {"GBK header and semicolons", gbk(QStringLiteral("条形码;盘点数量\n") + zh + QStringLiteral(";4\n")), {{"0012", 1}, {zh, 4}}, 1, 0},
        {"header names the columns in its own order", "盘点数量,备注,条形码\n9,x,0012\n", {{"0012", 10}}, 0, 1},
        {"quoted fields as RFC 4180 writes them", "\"A,\"\"1\"\"\",2\r\n\"0012\",\"1\"\r\n", {{"0012", 2}, {"A,\"1\"", 2}}, 1, 1},
        {"case of letters as a scan compares", "0012,1\nabc,1\nABC,1\n", {{"0012", 2}, {"abc", 2}}, 1, 2},
        {"empty file", "", {{"0012", 1}}, 0, 0},
    };
    for (const Case &c : cases) {
        db.connection->Execute(QStringLiteral("Delete from [数据盘点]"));
        add(QStringLiteral("0012"), 1);
        write(QStringLiteral("in.csv"), c.bytes);
        const transfer::ImportOutcome o = run(QStringLiteral("in.csv"));
        EXPECT_EQ(counts(), c.table) << c.name;
        EXPECT_EQ(o.added, c.added) << c.name;
        EXPECT_EQ(o.raised, c.raised) << c.name;
    }
}

TEST_F(Import, ManyLinesAddUpAsLineAfterLine)
{
    // Barcodes repeat within and across the batches the lines are gathered
    // in; some have rows already, some differ only in letter case.
    std::map<QString, qint64> expected;
    qint64 added = 0, raised = 0;
    for (int i = 0; i < 300; i += 3) {
        add(QStringLiteral("c%1").arg(i), 10);
        expected[QStringLiteral("c%1").arg(i)] = 10;
    }
    QByteArray bytes;
    for (int line = 0; line < 2600; ++line) {
        const int i = (line * 7) % 900;
        const QString code = (line % 11 == 0 ? QStringLiteral("C%1") : QStringLiteral("c%1")).arg(i);
        bytes += QStringLiteral("%1,%2\n").arg(code).arg(line % 5).toUtf8();
        const QString key = QStringLiteral("c%1").arg(i);
        if (expected.count(key)) {
            ++raised;
        } else {
            ++added;
            expected[key] = 0;
        }
        expected[key] += line % 5;
    }
    write(QStringLiteral("many.csv"), bytes);
    const transfer::ImportOutcome o = run(QStringLiteral("many.csv"));
    // Stored as first written: the case of the first line of a new barcode.
    std::map<QString, qint64> stored;
    // Lowered before summing: a stored text keeps the case of the line that created it.
    for (const auto &[k, v] : counts())
        stored[k.toLower()] += v;
    EXPECT_EQ(stored, expected);
    // Catches twins differing only in case, which the lowered map would merge.
    EXPECT_EQ(rowCount(), qint64(expected.size()));
    EXPECT_EQ(o.added, added);
    EXPECT_EQ(o.raised, raised);
}

TEST_F(Import, BarcodesCompareAsTheColumnCompares)
{
    // A table whose column tells letter case apart keeps two rows.
    db.connection->engine().executeNative(QStringLiteral("CREATE TABLE exact (\"条形码\" TEXT, \"盘点数量\" INTEGER)"));
    write(QStringLiteral("in.csv"), "abc,1\nABC,2\nabc,3\n");
    transfer::ImportInput in;
    in.connection = db.connection.get();
    in.table = QStringLiteral("exact");
    in.file = file(QStringLiteral("in.csv"));
    // Traced: abc,1 and ABC,2 each get a row, and abc,3 raises the first to 4; in one batch the
    // two texts fold alike and go one at a time.
    const transfer::ImportOutcome o = transfer::ImportCounts(in);
    EXPECT_EQ(o.added, 2);
    EXPECT_EQ(o.raised, 1);
    EXPECT_EQ(db.rows(QStringLiteral("select * from [exact] order by [盘点数量]")), QStringList({"ABC|2", "abc|4"}));
}

TEST_F(Import, BadLineIsNamedAndNothingIsImported)
{
    struct Case { const char *line; const char *shown; };
    // A minus sign, a decimal point, an empty count, one field, an empty barcode, eleven digits
    // (ten are allowed) and a non-ASCII count character each fail.
    const Case cases[] = {
        {"0100,-1", "0100,-1"},
        {"0100,1.5", "0100,1.5"},
        {"0100,", "0100,"},
        {"0100", "0100"},
        {",4", ",4"},
        {"0100,99999999999", "0100,99999999999"},
        {"0100,四", "0100,四"},
    };
    for (const Case &c : cases) {
        db.connection->Execute(QStringLiteral("Delete from [数据盘点]"));
        add(QStringLiteral("0001"), 5);
        // Header, five good lines (one raising the row already there), then the bad one at line 7.
        write(QStringLiteral("bad.csv"), QByteArray("条形码,盘点数量\n0001,1\n0002,1\n0003,1\n0004,1\n0005,1\n") + c.line + "\n0006,1\n");
        try {
            run(QStringLiteral("bad.csv"));
            ADD_FAILURE() << c.line;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("第7行不是条形码和非负整数的盘点数量：") + QString::fromUtf8(c.shown));
        }
        // The five good lines are rolled back too: 0001 keeps 5.
        EXPECT_EQ(counts(), (std::map<QString, qint64>{{"0001", 5}})) << c.line;
    }
}

TEST_F(Import, LineNumbersCountLinesInsideQuotedFields)
{
    write(QStringLiteral("multi.csv"), "\"a\nb\",1\n\"c\r\nd\",2\nbad,x1\n");
    try {
        run(QStringLiteral("multi.csv"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("第5行"))) << e.Message.toStdString();
    }
    write(QStringLiteral("open.csv"), "0001,1\n\"0002,1\n0003,1\n");
    try {
        run(QStringLiteral("open.csv"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("第2行的引号没有结束"));
    }
    // Neither file left a row, not even the 0001,1 before the open quote.
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(Import, CancelledImportChangesNothing)
{
    add(QStringLiteral("0001"), 5);
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += QStringLiteral("%1,1\n").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
    write(QStringLiteral("many.csv"), bytes);
    int reports = 0;
    const transfer::ImportOutcome o = run(QStringLiteral("many.csv"), [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, bytes.size());
        EXPECT_LE(done, total);
        // Reports come every 1000 lines; the third returns false, cancelling after 3000 lines.
        return ++reports < 3;
    });
    EXPECT_TRUE(o.cancelled);
    // A cancel resets the outcome, so no counts of lines already written appear.
    EXPECT_EQ(o.added, 0);
    EXPECT_EQ(counts(), (std::map<QString, qint64>{{"0001", 5}}));
    // The same file runs through when not cancelled.
    EXPECT_EQ(run(QStringLiteral("many.csv")).added, 4999);
    EXPECT_EQ(counts().at(QStringLiteral("0001")), 6);
}

TEST_F(Import, RefusalsNameTheirCause)
{
    // The CSV content is valid; each case fails first on the file's type, its absence, the table's
    // name or the table's columns.
    write(QStringLiteral("in.csv"), "1,1\n");
    write(QStringLiteral("in.xlsx"), "PK");
    db.connection->engine().executeNative(QStringLiteral("CREATE TABLE other (a TEXT)"));
    struct Case { const char *table; const char *file; QString message; };
    const Case cases[] = {
        {"数据盘点", "in.xlsx", QStringLiteral("只能从 CSV 文件导入盘点结果：") + file(QStringLiteral("in.xlsx"))},
        {"数据盘点", "missing.csv", QStringLiteral("无法读取文件：") + file(QStringLiteral("missing.csv"))},
        {"没有", "in.csv", QStringLiteral("表[没有]不存在")},
        {"other", "in.csv", QStringLiteral("表[other]没有[条形码]和[盘点数量]两列")},
    };
    for (const Case &c : cases) {
        transfer::ImportInput in;
        in.connection = db.connection.get();
        in.table = QString::fromUtf8(c.table);
        in.file = file(QString::fromUtf8(c.file));
        try {
            transfer::ImportCounts(in);
            ADD_FAILURE() << c.file;
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message.startsWith(c.message)) << e.Message.toStdString();
        }
    }
    EXPECT_EQ(rowCount(), 0);
}

} // namespace
