// tessaron convert and tessaron db create.
#include "tests/common/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Runs the tessaron binary as a black box against stored database fixtures. convert turns a
// fixture into a new database file, which later commands open with --mdb and query, and db create
// makes an empty one. fixture resolves each file from the TESS_ACCESS_FIXTURES variable, falling
// back to a path beside the source tree. The tests expect exit 0 on success, 1 when the command
// refuses or fails, and 2 for a wrong command line, and they check that a refusal leaves no output
// behind.
QString fixture(const char *name)
{
    const QString dir = qEnvironmentVariable("TESS_ACCESS_FIXTURES", SourceDir() + QStringLiteral("/../shared/fixtures/access"));
    return dir + QLatin1Char('/') + QLatin1String(name);
}

TEST(ConvertCommand, NorthwindAnswersAccessSql)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("nwind.mdb"));
    const CommandResult r = RunTessaron({QStringLiteral("convert"), fixture("nwind.mdb"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Convert prints one tab-separated line per table, ending in a tab; this fixture gives nine,
    // each with its two numbers equal.
    ASSERT_EQ(lines.size(), 9) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Order Details\t2155\t2155\t"));
    EXPECT_EQ(lines[8], QStringLiteral("Umsätze\t830\t830\t"));
    // What is not converted is named on standard error.
    EXPECT_TRUE(r.err.contains(QStringLiteral("未转换的查询：Invoices"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("未转换的报表：Invoice"))) << r.err.toStdString();
    // Standard error here is a pipe, not a terminal, so no carriage-return progress drawing may
    // appear.
    EXPECT_FALSE(r.err.contains(QStringLiteral("\r"))); // no progress bar without a terminal

    // The converted copy must accept # date literals, an INNER JOIN and grouping; 26 lines are the
    // header plus 25 companies, largest freight first.
    const CommandResult q = RunTessaron(
        {QStringLiteral("--mdb"), out, QStringLiteral("sql"), QStringLiteral("query"),
         QStringLiteral("SELECT c.CompanyName, Sum(o.Freight) AS Total FROM Orders AS o INNER JOIN Customers AS c "
                        "ON o.CustomerID = c.CustomerID WHERE o.OrderDate >= #1995-01-01# AND o.OrderDate < #1995-02-01# "
                        "GROUP BY c.CompanyName ORDER BY Sum(o.Freight) DESC")});
    ASSERT_EQ(q.code, 0) << q.err.toStdString();
    const QStringList rows = q.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows[0], QStringLiteral("CompanyName\tTotal"));
    EXPECT_EQ(rows[1], QStringLiteral("Queen Cozinha\t890.78"));
    EXPECT_EQ(rows[2], QStringLiteral("Split Rail Beer & Ale\t226.64"));
}

TEST(ConvertCommand, RefusalsLeaveNoOutput)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    // An existing OUTPUT is never overwritten.
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    CommandResult r = RunTessaron({QStringLiteral("convert"), fixture("DateTestDatabase.mdb"), out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("已经存在"))) << r.err.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
    f.close();
    QFile::remove(out);

    // A cut-off copy: exit 1 with the reason, nothing left behind.
    QFile src(fixture("nwind.mdb"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("cut.mdb"));
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    // Only the first third of the fixture's bytes is copied, giving a truncated input.
    c.write(src.read(src.size() / 3));
    c.close();
    r = RunTessaron({QStringLiteral("convert"), cut, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.err.trimmed().isEmpty());
    EXPECT_FALSE(QFile::exists(out));
    // Only the truncated input remains: no output and no partial file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cut.mdb")});

    // Without an output path the command line is wrong.
    EXPECT_EQ(RunTessaron({QStringLiteral("convert"), cut}).code, 2);
}

TEST(ConvertCommand, ProgressBarOnATerminal)
{
    // script(1) gives the command a terminal; the bar is drawn in place and
    // cleared at the end.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    QProcess p;
    // script -q runs the command on a pseudo-terminal, -e passes on its exit code, and the tool's
    // standard output goes to /dev/null, so what is captured is what reaches the terminal.
    p.start(QStringLiteral("script"), {QStringLiteral("-qec"),
                                       QStringLiteral("'%1/tessaron' convert '%2' '%3' >/dev/null").arg(BinDir(), fixture("nwind.mdb"), out),
                                       QStringLiteral("/dev/null")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString tty = QString::fromUtf8(p.readAllStandardOutput());
    // A carriage return plus the erase-line escape redraws the bar in place; the last step, 9/9,
    // names the final table.
    EXPECT_TRUE(tty.contains(QStringLiteral("\r\033[K["))) << tty.toStdString();
    EXPECT_TRUE(tty.contains(QStringLiteral("9/9 Umsätze"))) << tty.toStdString();
    EXPECT_TRUE(QFile::exists(out));
}

TEST(DbCreateCommand, MakesAnEmptyDatabaseOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.mdb"));
    CommandResult r = RunTessaron({QStringLiteral("db"), QStringLiteral("create"), path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A successful create prints nothing.
    EXPECT_EQ(r.out, QString());
    r = RunTessaron({QStringLiteral("--mdb"), path, QStringLiteral("sql"), QStringLiteral("exec"),
                     QStringLiteral("CREATE TABLE [数据盘点] ([条形码] Text(255), [盘点数量] Long)")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = RunTessaron({QStringLiteral("--mdb"), path, QStringLiteral("sql"), QStringLiteral("tables")});
    EXPECT_EQ(r.out, QStringLiteral("数据盘点\n"));
    r = RunTessaron({QStringLiteral("db"), QStringLiteral("create"), path});
    // A second create on the same path refuses with exit 1 and names the path; make is no
    // subcommand, exit 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
    EXPECT_EQ(RunTessaron({QStringLiteral("db"), QStringLiteral("make"), path}).code, 2);
}

TEST(GenuineAccessCommand, RefusalNamesTheConverter)
{
    // The fixture is unconverted; opening it directly is refused and the message points to the
    // convert command.
    const CommandResult r = RunTessaron({QStringLiteral("--mdb"), fixture("nwind.mdb"), QStringLiteral("sql"), QStringLiteral("tables")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("tessaron convert"))) << r.err.toStdString();
}

} // namespace
