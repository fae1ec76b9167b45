// params load and backup-procs install, run as a black box.
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each call starts the built tessaron program as a separate process and returns its exit code with
// both output streams.
const auto tessaron = testing_support::RunTessaron;

TEST(CmdParams, LoadPrintsEveryParameterAndFillsTheIni)
{
    // One parameter row with 显示登录名 set to 0; load reports it as Def_ShowLoginName=0.
    testing_support::ScratchDatabase db({QStringLiteral("CREATE TABLE [系统参数] ([显示登录名] INTEGER)"),
                                         QStringLiteral("INSERT INTO [系统参数] VALUES (0)")});
    const QString ini = db.dir.filePath(QStringLiteral("app.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The INI starts with DbBarSleepNum=20, which load prints as 100, and load joins 单位编号 U1
        // and 操作机编号 07 into Def_OperatorNo=U107.
        f.write("[PARAM]\nDbBarSleepNum=20\n单位编号=U1\n操作机编号=07\n");
    }
    // The child process opens the file itself, so this process's connection is closed first.
    db.connection->Close();
    const auto r = tessaron({"--mdb", db.path, "--ini", ini, "params", "load"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Empty lines are dropped, and each expected pair must match a whole output line.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char *expected : {"Def_DbBarSleepNum=100", "Def_OperatorNo=U107", "Def_ShowLoginName=0",
                                 "Def_PayMonthClearDay=10", "Def_LinkMode=1", "Win_Width=1000", "Win_IsAutoMax=1",
                                 "T_Win_ComItemColor=-16777208", "T_Progress_BackColor=1231250"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n" << r.out.toStdString();
    // Reading back through the ini command shows that load wrote 100 over the 20 in the file.
    EXPECT_EQ(tessaron({"--ini", ini, "ini", "get", "PARAM", "DbBarSleepNum", "int"}).out, QStringLiteral("100\n"));

    // An unknown params action exits 2, while a run with no INI file exits 1 with the message
    // below.
    EXPECT_EQ(tessaron({"--mdb", db.path, "--ini", ini, "params", "save"}).code, 2);
    const auto noIni = tessaron({"--mdb", db.path, "params", "load"});
    EXPECT_EQ(noIni.code, 1);
    EXPECT_TRUE(noIni.err.contains(QStringLiteral("INI文件不存在,请先指定要访问的INI文件")));
}

TEST(CmdBackupProcs, IdleOnAccess)
{
    testing_support::ScratchDatabase db({QStringLiteral("CREATE TABLE Marker (X INTEGER)")});
    db.connection->Close();
    const auto r = tessaron({"--mdb", db.path, "backup-procs", "install"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(tessaron({"--mdb", db.path, "backup-procs"}).code, 2);
}

} // namespace
