// Definition parameters: the INI keys with their rules, the system
// parameter table with its pay-month columns, on real INI and database files.
#include "metadata/ColumnMaintenance.h"
#include "runtime/SystemParams.h"
#include "runtime/Tessaron.h"
#include "sql/QX.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/runtime/IniContent.h"
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>
#include <functional>

namespace {

using testing_support::IniEntries;
using testing_support::ScratchDatabase;
using testing_support::WriteFile;

// The form of a generated machine identity: an underscore, then an upper-case hex GUID in braces.
// Tests match against it instead of a fixed value because each load that makes an identity
// produces a new one.
const QRegularExpression GuidId(QStringLiteral(
    "^_\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));

// Each test gets a scratch database holding the Marker table and an empty t.ini in that database's
// directory. The TTessaron is pointed at both before any load is called.
struct DefineParams : ::testing::Test
{
    // One native table, so that the file is a database of ours.
    static inline const QString Marker = QStringLiteral("CREATE TABLE Marker (X INTEGER)");
    // db is held by pointer so that useDatabase can swap in another database. Because t is
    // declared after db, t is destroyed first and never outlives the connection it points to.
    std::unique_ptr<ScratchDatabase> db = std::make_unique<ScratchDatabase>(QStringList{Marker});
    QString ini;
    TTessaron t;

    void SetUp() override
    {
        ini = db->dir.filePath(QStringLiteral("t.ini"));
        WriteFile(ini, "");
        t.Sys_AdoConnection = db->connection.get();
        t.setIni_IniFilePath(ini);
    }
    // A fresh database laid out by native statements, with an empty INI file.
    void useDatabase(const QStringList &setup)
    {
        // The pointer is cleared before the reassignment frees the old database, so t never holds
        // a freed connection. It is then set to the new database's connection.
        t.Sys_AdoConnection = nullptr;
        db = std::make_unique<ScratchDatabase>(QStringList{Marker} + setup);
        ini = db->dir.filePath(QStringLiteral("t.ini"));
        WriteFile(ini, "");
        t.Sys_AdoConnection = db->connection.get();
        t.setIni_IniFilePath(ini);
    }
    // The info-window height is capped at this height minus 150, so the expected values depend on
    // the screen the test runs on.
    int screenHeight() const { return QGuiApplication::primaryScreen()->geometry().height(); }
};

// The dialect comes from Sys_DatabaseClass, matched regardless of case: "Access" gives code A and
// "sqlserver" gives code S. The load also binds the helper to the connection and sets the command
// timeout to 100. The helper is reset between the two loads, so the second load must create a new
// one when none exists.
TEST_F(DefineParams, BindsTheDialectHelper)
{
    t.Sys_DatabaseClass = QStringLiteral("Access");
    t.qx_Sys_GetDefineParam();
    EXPECT_EQ(t.Sys_DialectHelper->Sys_ADOConnection, db->connection.get());
    EXPECT_EQ(t.Sys_DialectHelper->DialectCode, QStringLiteral("A"));
    EXPECT_EQ(db->connection->CommandTimeout(), 100);
    t.Sys_DialectHelper.reset();
    t.Sys_DatabaseClass = QStringLiteral("sqlserver");
    t.qx_Sys_GetDefineParam();
    ASSERT_TRUE(t.Sys_DialectHelper);
    EXPECT_EQ(t.Sys_DialectHelper->DialectCode, QStringLiteral("S"));
}

// From an empty INI, one load writes exactly the listed keys, which is why the lists are compared
// sorted and whole. Some members get defaults with no key written, for example ACE 12 and a
// filter-tree width of 200. With no [系统参数] table, the pay-month members stay at -1.
TEST_F(DefineParams, EmptyIniFillsItself)
{
    t.qx_Sys_GetDefineParam();
    QStringList entries = IniEntries(ini);
    QString machineId;
    for (const QString &e : entries)
        if (e.startsWith(QStringLiteral("PARAM/机子标识=")))
            machineId = e.section(QLatin1Char('='), 1);
    EXPECT_TRUE(GuidId.match(machineId).hasMatch()) << machineId.toStdString();
    EXPECT_EQ(t.Def_MachineId, machineId);
    QStringList expected = {
        "PARAM/DbBarSleepNum=100", "PARAM/机子标识=" + machineId,
        "WARING/IsAutoEmailOnRealTime=0", "WARING/IsAutoNoteOnRealTime=0", "WARING/RealTimeInterval=100000",
        "StatisticsParam/StatisticsMenuItemShowMode=1", "BackGround/DrawSizeType=1", "BackGround/DrawMode=0",
        "DATALISTWIN/ROWHEIGHT=4", "TESSARON/REMEM_TIME=50",
        "WIN/ISAUTOMAX=1", "WIN/WIDTH=1000", "WIN/HEIGHT=800", "WIN/LEFT=400", "WIN/TOP=140"};
    for (const char *k : {"IsShowByCustomParam=0", "L_Win_FilterTreeBackColor=16777215", "L_Win_AllFilterBackColor=1231250",
                          "L_Win_PageBackColor=1231250", "L_Win_Grid_TitleBackColor=15790320",
                          "L_Win_Grid_InfoBackColor=16777215", "L_Win_Grid_OddRowBackColor=15919581",
                          "L_Win_Grid_SumBackColor=14145495", "T_Win_NotShowToolBitmap=0", "T_Win_BackColor=1231250",
                          "T_Win_FrontColor=8912602", "T_Win_ComItemColor=-16777208", "T_Win_ReadonlyItemColor=8421504",
                          "T_Win_LinkItemColor=-16777208", "T_Win_DictItemColor=-16777208",
                          "T_Win_LinkAndDictItemColor=-16777208", "S_Win_FilterBackColor=8912602",
                          "S_Win_FilterFrontColor=1231250", "T_Progress_BackColor=1231250"})
        expected << QStringLiteral("SHOWPARAM/") + QString::fromUtf8(k);
    entries.sort();
    expected.sort();
    EXPECT_EQ(entries, expected);

    EXPECT_EQ(t.Def_ExcelFormat, QString());
    EXPECT_TRUE(t.Def_LinkMode);
    EXPECT_EQ(t.Def_FilterTreeWidth, 200);
    EXPECT_EQ(t.Def_BackgroundDrawMode, 1);
    EXPECT_EQ(t.Def_Ace, QStringLiteral("12"));
    // The default info-window height is the cap itself, screen height minus 150.
    EXPECT_EQ(t.Def_InfoWinHeight, screenHeight() - 150);
    EXPECT_EQ(t.Def_SearchBarPosition, -1);
    EXPECT_EQ(t.Def_DataOutMode, 1);
    EXPECT_TRUE(t.Def_ShowLoginName); // no [系统参数]
    EXPECT_EQ(t.Def_PayMonthOverMonthNum, -1);
    EXPECT_EQ(t.Def_PayMonthBeginDay, -1);
    EXPECT_EQ(t.Def_PayMonthClearDay, -1);

    // The identity stays once made.
    t.GetDefineIniValues();
    EXPECT_EQ(t.Def_MachineId, machineId);
}

// One row per rule of the INI keys: what the file holds before, the member
// after, and what the file holds after ("=" : unchanged; "-": no key).
TEST_F(DefineParams, IniKeyRules)
{
    // Both 0 and values above this bound fall back to it for the info-window height.
    const int most = screenHeight() - 150;
    // Some rows traced: DbBarSleepNum=NULL becomes 500 and is written back, 20 is raised to 100
    // and written, 700 stays, and a missing key gives 100, also written. Def_OperatorNo joins the
    // unit and operator numbers, so U1 and 07 give U107, and a NULL operator number gives U1.
    // ROWHEIGHT 2 becomes 4 and REMEM_TIME 10 becomes 50, both written back. DrawMode 1 reads as 0
    // and 7 as 2. A missing ACE reads as 12 but writes nothing.
    const struct
    {
        const char *ini;
        const char *member;
        QString expected;
        const char *key;     // SECTION/key checked afterwards
        QString storedAfter; // "=": as before, "-": missing
    } cases[] = {
        {"[PARAM]\nDbBarSleepNum=NULL", "Def_DbBarSleepNum", "500", "PARAM/DbBarSleepNum", "500"},
        {"[PARAM]\nDbBarSleepNum=20", "Def_DbBarSleepNum", "100", "PARAM/DbBarSleepNum", "100"},
        {"[PARAM]\nDbBarSleepNum=700", "Def_DbBarSleepNum", "700", "PARAM/DbBarSleepNum", "="},
        {"", "Def_DbBarSleepNum", "100", "PARAM/DbBarSleepNum", "100"},
        {"[PARAM]\n单位编号=U1\n操作机编号=07", "Def_OperatorNo", "U107", "PARAM/操作机编号", "="},
        {"[PARAM]\n单位编号=U1\n操作机编号=NULL", "Def_OperatorNo", "U1", "PARAM/操作机编号", "="},
        {"[PARAM]\n单位编号=NULL", "Def_UnitNo", "KEPT", "PARAM/单位编号", "="},
        {"[PARAM]\n本地编号=NULL", "Def_LocalNo", "", "PARAM/本地编号", "="},
        {"[PARAM]\n本地编号=L9", "Def_LocalNo", "L9", "PARAM/本地编号", "="},
        {"[PARAM]\nBACKUPBYCMD=NULL", "Def_BackupByCmd", "0", "PARAM/BACKUPBYCMD", "="},
        {"[PARAM]\nBACKUPBYCMD=1", "Def_BackupByCmd", "1", "PARAM/BACKUPBYCMD", "="},
        {"[PARAM]\nRESTOREBYCOM=1", "Def_RestoreByCmd", "1", "PARAM/RESTOREBYCOM", "="},
        {"[PARAM]\n机子标识=X_1", "Def_MachineId", "X_1", "PARAM/机子标识", "="},
        {"[PARAM]\n默认EXCEL格式=NULL", "Def_ExcelFormat", "xls", "PARAM/默认EXCEL格式", "="},
        {"[PARAM]\n默认EXCEL格式=xlsx", "Def_ExcelFormat", "xlsx", "PARAM/默认EXCEL格式", "="},
        {"[PARAM]\n默认输入法=pinyin", "Def_DefaultImeName", "", "PARAM/默认输入法", "="}, // no framework here
        {"[PARAM]\n默认显示工具栏=1", "Def_ShowToolBar", "1", "PARAM/默认显示工具栏", "="},
        {"[PARAM]\n默认全文搜索栏显示位置=2", "Def_SearchBarPosition", "2", "PARAM/默认全文搜索栏显示位置", "="},
        {"[PARAM]\nACE=14", "Def_Ace", "14", "PARAM/ACE", "="},
        {"", "Def_Ace", "12", "PARAM/ACE", "-"},
        {"[PARAM]\nLINKMODE=信息窗口", "Def_LinkMode", "0", "PARAM/LINKMODE", "="},
        {"[PARAM]\nLINKMODE=独立窗口", "Def_LinkMode", "1", "PARAM/LINKMODE", "="},
        {"[PAYMONTH]\nOverMonthNum=2\nBeginDay=5\nClearDay=25", "Def_PayMonthBeginDay", "5", "PAYMONTH/BeginDay", "="},
        {"[PAYMONTH]\nOverMonthNum=2", "Def_PayMonthOverMonthNum", "2", "PAYMONTH/OverMonthNum", "="},
        {"[WIN]\nFILTERTREEE_WIDTH=0", "Def_FilterTreeWidth", "200", "WIN/FILTERTREEE_WIDTH", "="},
        {"[WIN]\nFILTERTREEE_WIDTH=350", "Def_FilterTreeWidth", "350", "WIN/FILTERTREEE_WIDTH", "="},
        {"[WIN]\nISNOTSHOWTOOLCAPTION=1", "Def_HideToolCaptions", "1", "WIN/ISNOTSHOWTOOLCAPTION", "="},
        {"[DATAINFOWIN]\nWINHEIGHT=99999", "Def_InfoWinHeight", QString::number(most), "DATAINFOWIN/WINHEIGHT", "="},
        {"[DATAINFOWIN]\nWINHEIGHT=0", "Def_InfoWinHeight", QString::number(most), "DATAINFOWIN/WINHEIGHT", "="},
        {"[DATAINFOWIN]\nWINHEIGHT=300", "Def_InfoWinHeight", "300", "DATAINFOWIN/WINHEIGHT", "="},
        {"[DATALISTWIN]\nROWHEIGHT=2", "Def_ListRowHeight", "4", "DATALISTWIN/ROWHEIGHT", "4"},
        {"[DATALISTWIN]\nROWHEIGHT=18", "Def_ListRowHeight", "18", "DATALISTWIN/ROWHEIGHT", "="},
        {"[TESSARON]\nREMEM_TIME=10", "Def_RememTime", "50", "TESSARON/REMEM_TIME", "50"},
        {"[TESSARON]\nREMEM_TIME=80", "Def_RememTime", "80", "TESSARON/REMEM_TIME", "="},
        {"[EXPORT]\nDataOutMode=5", "Def_DataOutMode", "1", "EXPORT/DataOutMode", "="},
        {"[WARING]\nIsAutoEmailOnRealTime=1", "Def_AutoEmailOnRealTime", "1", "WARING/IsAutoEmailOnRealTime", "="},
        {"[WARING]\nIsAutoNoteOnRealTime=1", "Def_AutoNoteOnRealTime", "1", "WARING/IsAutoNoteOnRealTime", "="},
        {"[WARING]\nRealTimeInterval=5000", "Def_RealTimeInterval", "5000", "WARING/RealTimeInterval", "="},
        {"[WARING]\nLastEmailDate=2024-03-05", "Def_LastEmailDate", "2024-03-05", "WARING/LastEmailDate", "="},
        {"[LOGIN]\nLASTLOGINUSERNAME=张三", "Def_LastLoginUserName", "张三", "LOGIN/LASTLOGINUSERNAME", "="},
        {"[StatisticsParam]\nStatisticsMenuItemShowMode=3", "Def_StatisticsMenuItemShowMode", "3",
         "StatisticsParam/StatisticsMenuItemShowMode", "="},
        {"[BackGround]\nDrawSizeType=0", "Def_BackgroundDrawSizeType", "0", "BackGround/DrawSizeType", "="},
        {"[BackGround]\nDrawSizeType=5", "Def_BackgroundDrawSizeType", "1", "BackGround/DrawSizeType", "="},
        {"[BackGround]\nDrawMode=2", "Def_BackgroundDrawMode", "2", "BackGround/DrawMode", "="},
        {"[BackGround]\nDrawMode=1", "Def_BackgroundDrawMode", "0", "BackGround/DrawMode", "="},
        {"[BackGround]\nDrawMode=7", "Def_BackgroundDrawMode", "2", "BackGround/DrawMode", "="},
        {"[TESSARON]\nLASTLOGINDATE=2024-03-05", "Def_LastLoginDate", "2024-03-05", "TESSARON/LASTLOGINDATE", "="},
    };
    // A fresh TTessaron per case keeps one case's members from leaking into the next. Def_UnitNo
    // is preset to KEPT so that a NULL unit number can be seen to leave it unchanged.
    for (const auto &c : cases) {
        TTessaron fresh;
        fresh.Def_UnitNo = QStringLiteral("KEPT");
        WriteFile(ini, QByteArray(c.ini) + "\n");
        const QString key = QString::fromUtf8(c.key);
        QString before;
        // The key's value is recorded before the load so that "=" can be checked as "unchanged".
        for (const QString &e : IniEntries(ini))
            if (e.section(QLatin1Char('='), 0, 0) == key)
                before = e.section(QLatin1Char('='), 1);
        fresh.Sys_AdoConnection = db->connection.get();
        fresh.setIni_IniFilePath(ini);
        fresh.qx_Sys_GetDefineParam();
        QString member;
        // Members are looked up by name in Def_Values, which gives each one as text; bools
        // therefore compare as "0" or "1".
        for (const auto &[name, v] : fresh.Def_Values())
            if (name == QLatin1String(c.member))
                member = v;
        EXPECT_EQ(member, c.expected) << c.ini;
        QString after = QStringLiteral("-");
        for (const QString &e : IniEntries(ini))
            if (e.section(QLatin1Char('='), 0, 0) == key)
                after = e.section(QLatin1Char('='), 1);
        // When "=" is given, the value after the load must equal the one recorded before it.
        EXPECT_EQ(after, c.storedAfter == QLatin1String("=") ? before : c.storedAfter) << c.ini;
    }
}

// A stored identity without the underscore separator, such as ABC or NULL, is replaced by a
// generated one, which is also written back to the file.
TEST_F(DefineParams, MachineIdWithoutSeparatorIsReplaced)
{
    for (const char *stored : {"ABC", "NULL"}) {
        WriteFile(ini, QByteArray("[PARAM]\n机子标识=") + stored + "\n");
        t.GetDefineIniValues();
        EXPECT_TRUE(GuidId.match(t.Def_MachineId).hasMatch()) << stored;
        EXPECT_TRUE(IniEntries(ini).contains(QStringLiteral("PARAM/机子标识=") + t.Def_MachineId));
    }
    // With a prefix, the identity must carry it.
    t.Def_MachineIdPrefix = QStringLiteral("HQ");
    WriteFile(ini, "[PARAM]\n机子标识=X_1\n");
    t.GetDefineIniValues();
    // X_1, which IniKeyRules keeps as it is, is replaced here because it lacks the HQ prefix; the
    // new identity begins HQ_{.
    EXPECT_TRUE(t.Def_MachineId.startsWith(QStringLiteral("HQ_{")));
}

TEST_F(DefineParams, UnusableIniStopsTheLoad)
{
    // The path names a file that does not exist, so the load must throw instead of creating the
    // file.
    t.setIni_IniFilePath(db->dir.filePath(QStringLiteral("none.ini")));
    try {
        t.qx_Sys_GetDefineParam();
        // Reached only if the load returns normally, which fails the test.
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("INI文件不存在,请先指定要访问的INI文件"));
    }
    EXPECT_EQ(db->connection->CommandTimeout(), 100); // set before the first read
    // The dialect helper is bound before the failing INI read, like the timeout, so it is already
    // in place.
    EXPECT_EQ(t.Sys_DialectHelper->Sys_ADOConnection, db->connection.get());
}

// One row per unit, with [所属单位] holding the unit name. Any of the three pay-month columns may be
// NULL.
const QString CreateParams = QStringLiteral(
    "CREATE TABLE [系统参数] ([ID] INTEGER PRIMARY KEY, [显示登录名] INTEGER, [所属单位] TEXT, "
    "[工资月份_跨月数] INTEGER, [工资月份_起始日] INTEGER, [工资月份_结算日] INTEGER)");

// The row holds NULL, 3 and NULL for the pay-month columns. The load fills the NULLs in the table
// with 0 and 10 and ignores the INI's 7s, giving 0|3|10. 显示登录名 = 0 turns showing the login name
// off.
TEST_F(DefineParams, NullPayMonthColumnsAreFilled)
{
    useDatabase({CreateParams, "INSERT INTO [系统参数] VALUES (1, 0, 'A', NULL, 3, NULL)"});
    WriteFile(ini, "[PAYMONTH]\nOverMonthNum=7\nBeginDay=7\nClearDay=7\n");
    t.qx_Sys_GetDefineParam();
    EXPECT_FALSE(t.Def_ShowLoginName);
    EXPECT_EQ(db->rows("select [工资月份_跨月数], [工资月份_起始日], [工资月份_结算日] from [系统参数]"),
              QStringList{"0|3|10"});
    EXPECT_EQ(t.Def_PayMonthOverMonthNum, 0);
    EXPECT_EQ(t.Def_PayMonthBeginDay, 3);
    EXPECT_EQ(t.Def_PayMonthClearDay, 10);
    // Once the table has supplied them, the INI file is not consulted again.
    db->connection->Execute(QStringLiteral("Drop Table [系统参数]"));
    t.GetDefineIniValues();
    EXPECT_EQ(t.Def_PayMonthBeginDay, 3);
    // Show-login-name is read from the table on each load, so it returns to its default of true
    // once the table is gone.
    EXPECT_TRUE(t.Def_ShowLoginName);
}

// The table lacks the pay-month columns, so the load adds them with defaults 0, 1 and 10 and fills
// the existing row with them. The members take the same values.
TEST_F(DefineParams, MissingPayMonthColumnsAreAdded)
{
    useDatabase({"CREATE TABLE [系统参数] ([ID] INTEGER PRIMARY KEY, [显示登录名] INTEGER)",
                 "INSERT INTO [系统参数] VALUES (1, NULL)"});
    t.qx_Sys_GetDefineParam();
    EXPECT_TRUE(t.Def_ShowLoginName); // NULL shows it
    EXPECT_EQ(db->rows("select [工资月份_跨月数], [工资月份_起始日], [工资月份_结算日] from [系统参数]"),
              QStringList{"0|1|10"});
    EXPECT_EQ(QList<int>({t.Def_PayMonthOverMonthNum, t.Def_PayMonthBeginDay, t.Def_PayMonthClearDay}),
              QList<int>({0, 1, 10}));
    // Each column's statement carries its marker (the constraint of the
    // SQL Server form).
    for (const runtime::PayMonthColumn &c : runtime::PayMonthColumns())
        EXPECT_TRUE(metadata::AddColumnSql(QStringLiteral("sqlserver"), QStringLiteral("系统参数"), c.column,
                                           QString::number(c.defaultValue), 255, QStringLiteral("数字型"), c.marker)
                        .contains(QStringLiteral("CONSTRAINT QX_") + c.marker));
    // The third column, the clear day, carries this marker. The checks above build each column's
    // statement in the sqlserver form with width 255 and type 数字型.
    EXPECT_EQ(runtime::PayMonthColumns()[2].marker, QStringLiteral("SYSPARAM_PAYMONTH_ClearDay"));
}

// Both an empty [系统参数] table and no table at all leave show-login-name true, and the pay-month
// values then come from the INI. BeginDay is 4 from the file, while OverMonthNum has no key and
// stays -1.
TEST_F(DefineParams, EmptyOrMissingTableShowsTheLoginName)
{
    for (const QStringList &setup : {QStringList{CreateParams}, QStringList{}}) {
        useDatabase(setup);
        WriteFile(ini, "[PAYMONTH]\nBeginDay=4\n");
        TTessaron fresh;
        fresh.Sys_AdoConnection = db->connection.get();
        fresh.setIni_IniFilePath(ini);
        fresh.qx_Sys_GetDefineParam();
        EXPECT_TRUE(fresh.Def_ShowLoginName);
        EXPECT_EQ(fresh.Def_PayMonthBeginDay, 4);
        EXPECT_EQ(fresh.Def_PayMonthOverMonthNum, -1);
    }
}

// In multi-unit mode the query filters on [所属单位], quoting the unit name with the given quote
// character and doubling any quote inside it, so B's becomes 'B''s'. The non-multi-unit access
// form reads the whole table. The load then uses row 2, so the login name is hidden and the clear
// day is 2.
TEST_F(DefineParams, MultiUnitReadsTheUnitsRow)
{
    useDatabase({CreateParams, "INSERT INTO [系统参数] VALUES (1, 1, 'A', 1, 1, 1)",
                 "INSERT INTO [系统参数] VALUES (2, 0, 'B''s', 2, 2, 2)"});
    t.Sys_MultiUnit = true;
    t.Sys_UnitName = QStringLiteral("B's");
    EXPECT_EQ(runtime::SystemParamsSql({QStringLiteral("sqlserver"), "'", true, t.Sys_UnitName}),
              QStringLiteral("select * from [系统参数] Where [所属单位] = 'B''s'"));
    EXPECT_EQ(runtime::SystemParamsSql({QStringLiteral("access"), "\"", false, t.Sys_UnitName}),
              QStringLiteral("select * from [系统参数]"));
    t.qx_Sys_GetDefineParam();
    EXPECT_FALSE(t.Def_ShowLoginName);
    EXPECT_EQ(t.Def_PayMonthClearDay, 2);
}

} // namespace
