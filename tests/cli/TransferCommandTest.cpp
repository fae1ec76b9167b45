// tessaron export | import, and the command's help and version, as a black box.
#include "tests/common/QtPrinters.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const auto tessaron = testing_support::RunTessaron;

TEST(TransferCommand, ExportThenImportAddsTheCountsAgain)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("database.mdb"));
    MakeStockDatabase(db);
    const QStringList mdb{QStringLiteral("--mdb"), db};
    // Two rows go in: 007 with count 2, and 说"明 with count 1 (the doubled quote stores a single
    // one).
    tessaron(mdb + QStringList{"sql", "exec", "Insert Into [数据盘点] Values(\"007\", 2)"});
    tessaron(mdb + QStringList{"sql", "exec", "Insert Into [数据盘点] Values(\"说\"\"明\", 1)"});

    const QString csv = dir.filePath(QStringLiteral("count.csv"));
    // export prints the number of rows written.
    const CommandResult out = tessaron(mdb + QStringList{"export", "数据盘点", csv});
    EXPECT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_EQ(out.out, QStringLiteral("2\n"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV is UTF-8 with a byte order mark, CRLF line ends and a header of the column names;
    // the field holding a quote is wrapped in quotes with that quote doubled.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("条形码,盘点数量\r\n007,2\r\n\"说\"\"明\",1\r\n").toUtf8());
    // A .xlsx target is accepted for export, though import refuses it below.
    EXPECT_EQ(tessaron(mdb + QStringList{"export", "数据盘点", dir.filePath(QStringLiteral("count.xlsx"))}).out, QStringLiteral("2\n"));

    // Each line raises its barcode's count; a new barcode gets a row.
    QFile more(dir.filePath(QStringLiteral("more.csv")));
    ASSERT_TRUE(more.open(QIODevice::WriteOnly));
    more.write("NEW,5\n");
    more.close();
    // import prints rows added, then rows raised: re-importing the export adds none, raises 2, and
    // its header line adds no row.
    EXPECT_EQ(tessaron(mdb + QStringList{"import", "数据盘点", csv}).out, QStringLiteral("0\n2\n"));
    EXPECT_EQ(tessaron(mdb + QStringList{"import", "数据盘点", more.fileName()}).out, QStringLiteral("1\n0\n"));
    // The counts add up: 007 is 2+2=4, 说"明 is 1+1=2 and NEW is 5.
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "query", "select * from [数据盘点]"}).out,
              QStringLiteral("条形码\t盘点数量\n007\t4\n说\"明\t2\nNEW\t5\n"));

    const CommandResult bad = tessaron(mdb + QStringList{"import", "数据盘点", dir.filePath(QStringLiteral("count.xlsx"))});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("只能从 CSV 文件导入盘点结果"))) << bad.err.toStdString();
    // Export without a file and import without --mdb are usage errors and exit 2.
    EXPECT_EQ(tessaron(mdb + QStringList{"export", "数据盘点"}).code, 2);
    EXPECT_EQ(tessaron(QStringList{"import", "数据盘点", csv}).code, 2);
}

TEST(TransferCommand, HelpAndVersionExitZero)
{
    const CommandResult help = tessaron({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: tessaron"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("export TABLE FILE")));
    EXPECT_TRUE(help.err.isEmpty());
    // Asking a subcommand for help exits 0 with that subcommand's usage, even with other options
    // given.
    const CommandResult sub = tessaron({"--mdb", "x.mdb", "import", "--help"});
    EXPECT_EQ(sub.code, 0);
    EXPECT_TRUE(sub.out.startsWith(QStringLiteral("usage: tessaron [OPTIONS] import TABLE FILE\n"))) << sub.out.toStdString();
    const CommandResult version = tessaron({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("tessaron "))) << version.out.toStdString();
    // An unknown command exits 2.
    EXPECT_EQ(tessaron({"no-such-command"}).code, 2);
}

} // namespace
