/*
 * Runs the structure upgrade against scratch databases and a recording SQL engine, then checks
 * what it left behind. The Upgrade fixture does several things: it builds the oldest definition
 * layout, creates an empty host executable whose modification date is set per test, freezes today,
 * and points the runtime object at the database and a settings file. TearDown clears the
 * executable path and today again, so these globals do not leak into later tests. The tests check
 * added columns against the upgrade's own column tables, the values filled into existing rows, the
 * stamp, and that a repeat run changes only three updates. They also check the due rules, forced
 * import tagging, the dictionary switch, the exact SQL Server statements in order, and the
 * date-time text check.
 */
#include "metadata/StructureUpgrade.h"
#include "metadata/UpgradeTables.h"
#include "metadata/UpgradeTexts.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/metadata/RecordingEngine.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::RecordingEngine;
using testing_support::ScratchDatabase;
namespace up = metadata::upgrade;

// The oldest layout: the definition tables with only the columns the
// definitions reader needs from the first version on, an old sub-table
// with a row, dictionary entries, reminders and commands without their
// later columns.
const QStringList OldestLayout = {
    "CREATE TABLE \"数据表信息\" (ID INTEGER PRIMARY KEY, 编号 TEXT, 名称 TEXT, 对应表 TEXT, 列表锁定列数 INTEGER, "
    "是否分页显示 INTEGER, 每页显示记录数 INTEGER)",
    "INSERT INTO \"数据表信息\" (编号, 名称, 对应表) VALUES ('001', '人员', 'T_人员')",
    "CREATE TABLE \"数据表项目\" (ID INTEGER PRIMARY KEY, 项目编号 TEXT, 项目名称 TEXT, 字段名称 TEXT, 数据类型 TEXT, "
    "数据表名称 TEXT, 状态 TEXT, 允许重复值 INTEGER, 自动编号 INTEGER, 是否显示于列表中 INTEGER, 计算公式 TEXT, 显示序号 INTEGER)",
    "INSERT INTO \"数据表项目\" (项目编号, 项目名称, 字段名称, 数据类型, 数据表名称, 状态, 允许重复值, 自动编号, 是否显示于列表中, 计算公式) "
    "VALUES ('01', '姓名', 'F1', '字符型', '人员', '有效', 0, 0, 1, '[年龄]+1'), "
    "('02', '线', 'F2', '分隔线', '人员', '有效', 1, -1, 0, NULL)",
    "CREATE TABLE \"数据指令\" (ID INTEGER PRIMARY KEY, 名称 TEXT)",
    "INSERT INTO \"数据指令\" (名称) VALUES ('a')",
    "CREATE TABLE \"数据表子表\" (ID INTEGER PRIMARY KEY, 子表名称 TEXT)",
    "INSERT INTO \"数据表子表\" (子表名称) VALUES ('旧')",
    "CREATE TABLE QX_DATADICT_ITEM (ID INTEGER PRIMARY KEY, 代码 TEXT, 分级名称 TEXT)",
    "INSERT INTO QX_DATADICT_ITEM (代码, 分级名称) VALUES ('1.12', 'a.b.c'), ('7', '甲')",
    "CREATE TABLE \"数据表提醒\" (ID INTEGER PRIMARY KEY, 数据表名称 TEXT)",
    "INSERT INTO \"数据表提醒\" (数据表名称) VALUES ('人员')",
};

// Every test gets a new fixture, so each starts from a fresh scratch database holding OldestLayout
// and an empty settings file.
class Upgrade : public ::testing::Test
{
protected:
    // Declared first because members are initialised in declaration order and ini and exe below
    // use db.dir. It is also destroyed after t, so the connection handed to t outlives it.
    ScratchDatabase db{OldestLayout};
    TTessaron t;
    QString ini = db.dir.filePath(QStringLiteral("system.ini"));
    QString exe = db.dir.filePath(QStringLiteral("host"));

    void SetUp() override
    {
        // An empty settings file has no CHANGEDATE, so the default 2000-01-01 is written and the
        // first run is due (see the first StampRules case).
        writeIni({});
        // The host file only needs to exist so that its modification time can be set and read as
        // the program's date.
        QFile f(exe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // The same day as today below, so a stamp written by a run equals the program date, and a
        // second run is still due.
        setExecutableDate(QDate(2024, 3, 5));
        core::SetExecutablePath(exe);
        core::SetToday(QDate(2024, 3, 5));
        // t only borrows the connection; db keeps ownership.
        t.Sys_AdoConnection = db.connection.get();
        t.setIni_IniFilePath(ini);
    }
    void TearDown() override
    {
        // The executable path and today are process-wide, so they are reset for tests that do not
        // set them.
        core::SetExecutablePath({});
        core::SetToday({});
    }
    void writeIni(const QByteArray &text)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString iniText()
    {
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).trimmed();
    }
    void setExecutableDate(const QDate &d)
    {
        QFile f(exe);
        // Qt's setFileTime works on an open file, hence the ReadWrite open before changing the
        // modification time.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(d, QTime(10, 0, 3)), QFileDevice::FileModificationTime));
    }
    QStringList columns(const QString &table) { return db.connection->GetFieldNames(table); }
};

// Every column a guarded row or a created table adds is present afterwards.
void expectColumns(const QStringList &have, const QVector<up::NewColumn> &want, const char *table)
{
    // Names are compared case-insensitively, so a column the database reports in another case
    // still counts as present.
    for (const up::NewColumn &c : want)
        EXPECT_TRUE(have.contains(c.column, Qt::CaseInsensitive)) << table << " lacks " << c.column.toStdString();
}

TEST_F(Upgrade, OldestLayoutReachesTheFullLayout)
{
    // Unforced run; it is due because the stamp is absent.
    t.UpgradeStructure(false);

    // The expectations come from the upgrade's own column tables, so a column added to those
    // tables is checked here without editing the test.
    for (const auto &g : up::FormulaColumns())
        expectColumns(columns(QStringLiteral("数据表项目")), g.columns, "数据表项目");
    for (const auto &g : up::ItemColumns())
        expectColumns(columns(QStringLiteral("数据表项目")), g.columns, "数据表项目");
    for (const auto &g : up::TableColumns())
        expectColumns(columns(QStringLiteral("数据表信息")), g.columns, "数据表信息");
    for (const auto &g : up::ReminderColumns())
        expectColumns(columns(QStringLiteral("数据表提醒")), g.columns, "数据表提醒");
    for (const up::NewTable *nt : {&up::IdListTable(), &up::DisplayTable(), &up::StatisticsTable(),
                                   &up::StatisticsParamTable(), &up::SubTable()})
        expectColumns(columns(nt->table), nt->columns, nt->table.toUtf8().constData());
    expectColumns(columns(QStringLiteral("数据指令")), up::CommandColumns(), "数据指令");
    EXPECT_TRUE(columns(QStringLiteral("数据指令")).contains(QStringLiteral("序号")));
    EXPECT_TRUE(columns(QStringLiteral("数据统计表参数项目")).contains(QStringLiteral("字典链接方式")));
    // The export template table is compared as an exact list in order, not just for containment.
    EXPECT_EQ(columns(QStringLiteral("数据表导出模板")),
              (QStringList{"ID", "数据表编号", "数据表名称", "对应表", "导出模板名称", "更新时间", "模板项目信息"}));

    // The values the fills leave in the rows that were there.
    const struct { const char *column, *row1, *row2; bool yesNo = false; } items[] = {
        {"是否显示于选择列表", "True", "False", true}, // copied from 是否显示于列表中
        {"量改项目", "True", "True", true},
        {"计算公式(ACCESS)", "[年龄]+1", "<null>"},
        {"计算公式(SQLSERVER)", "[年龄]+1", "<null>"},
        {"多表联合计算公式(ACCESS)", "", ""}, // nothing to copy from in this layout
        {"不允许重复值", "True", "False", true},     // 分隔线 or repeats allowed: False
        {"匹配输入", "True", "False", true},         // text, and not numbered
        {"复制项目", "False", "False", true},
        {"文件最大", "0", "0"},
        {"自动压缩为JPG格式", "True", "True", true},
        {"最大宽度", "200", "200"},
        {"允许导入", "True", "True", true},
        {"允许修改", "True", "True", true},
        {"显示名称", "姓名", "线"},
        {"增减属性", "", ""},
        {"显示颜色", "clBlack", "clBlack"},
        {"数据列表背景颜色", "clWindow", "clWindow"},
        {"AddOperator", "", ""},
        {"AddDateTime", "<null>", "<null>"},
    };
    // A yes/no column is rendered through IIF as True/False and any other column through CStr, and
    // NULL shows as '<null>'. Example: 文件最大 gives SELECT IIF(IsNull([文件最大]), '<null>',
    // CStr([文件最大])) FROM [数据表项目] ORDER BY [ID].
    for (const auto &c : items) {
        const QString value = c.yesNo ? QStringLiteral("IIF([%1], 'True', 'False')") : QStringLiteral("CStr([%1])");
        const QString sql = QStringLiteral("SELECT IIF(IsNull([%1]), '<null>', %2) FROM [数据表项目] ORDER BY [ID]")
                                .arg(QString::fromUtf8(c.column), value.arg(QString::fromUtf8(c.column)));
        // ORDER BY [ID] makes the first value belong to the '01' row and the second to the '02'
        // row.
        EXPECT_EQ(db.rows(sql), (QStringList{QString::fromUtf8(c.row1), QString::fromUtf8(c.row2)})) << c.column;
    }
    // The one definition row comes back as its fields joined by '|'. The last field, an emptied
    // filter text, leaves the string ending in '|'.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [类型], [默认导入模式], [信息窗口项目宽度], [默认子表显示高度比率], "
                                     "IIF([子表是否显示信息栏], 'True', 'False'), IIF([可初始化], 'True', 'False'), [权限范围_数据报表_过滤信息] FROM [数据表信息]")),
              (QStringList{"数据表|模式一：以新增方式导入所有数据 [速度最快]推荐|140|40|True|False|"}));
    // 农历 is checked for NULL separately, so the expected False shows it was filled rather than
    // left NULL.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IIF(IsNull([农历]), '<null>', IIF([农历], 'True', 'False')), IIF([自动发送提醒邮件], 'True', 'False'), [邮箱地址], [手机号码] FROM [数据表提醒]")),
              (QStringList{"False|False||"}));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [序号] FROM [数据指令]")), QStringList{"1"});

    // Dictionary codes padded by level, level names with slashes; the old
    // sub-table dropped with its row.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [代码序号], [全称] FROM [QX_DATADICT_ITEM] ORDER BY [ID]")),
              (QStringList{"100001.100012|a/b/c", "7|甲"}));
    EXPECT_TRUE(db.rows(QStringLiteral("SELECT * FROM [数据表子表]")).isEmpty());
    EXPECT_TRUE(columns(QStringLiteral("数据表子表")).contains(QStringLiteral("模块名称")));

    // The stamp is the day of the run, in the settings and the cache.
    EXPECT_EQ(t.Sys_StructureStamp, QStringLiteral("2024-03-05"));
    EXPECT_EQ(t.Ini_ReadString(QStringLiteral("STRUCTURE"), QStringLiteral("CHANGEDATE")), QStringLiteral("2024-03-05"));
}

// Run again on the day the program was written: due, but only the three
// unconditional updates change anything.
TEST_F(Upgrade, SecondRunChangesOnlyTheUnconditionalUpdates)
{
    t.UpgradeStructure(false);
    // Recording starts only after the first run, so the log holds just what the second run
    // changed.
    db.record();
    t.UpgradeStructure(false);
    const QStringList changes = db.changes();
    // On failure, all recorded changes are printed to show what else was touched.
    ASSERT_EQ(changes.size(), 3) << changes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changes[0].contains(QStringLiteral("数据表信息")));
    EXPECT_TRUE(changes[1].contains(QStringLiteral("显示名称")));
    EXPECT_TRUE(changes[2].contains(QStringLiteral("显示颜色")));
}

TEST_F(Upgrade, StampRules)
{
    // stored is what Ini_ReadString returns after the due check. A missing or non-date stamp is
    // replaced by 2000-01-01, while a date with a time, like 2024-3-5 8:30:00, is kept as written
    // and still compared as due.
    const struct { const char *ini; QDate executable; bool due; const char *stored; } cases[] = {
        {"", {2024, 3, 5}, true, "2000-01-01"},                                    // absent: the default written
        {"[STRUCTURE]\nCHANGEDATE=abc\n", {2024, 3, 5}, true, "2000-01-01"},       // not a date
        {"[STRUCTURE]\nCHANGEDATE=2024-03-05\n", {2024, 3, 5}, true, "2024-03-05"}, // equal: due
        {"[STRUCTURE]\nCHANGEDATE=2024-03-05\n", {2024, 3, 4}, false, "2024-03-05"}, // older program
        {"[STRUCTURE]\nCHANGEDATE=2024-3-5 8:30:00\n", {2024, 3, 5}, true, "2024-3-5 8:30:00"},
    };
    for (const auto &c : cases) {
        writeIni(c.ini);
        setExecutableDate(c.executable);
        // A new object per case, because the stamp is cached once it has been read.
        TTessaron fresh;
        fresh.setIni_IniFilePath(ini);
        EXPECT_EQ(fresh.IsStructureUpgradeDue(), c.due) << c.ini;
        EXPECT_EQ(fresh.Ini_ReadString(QStringLiteral("STRUCTURE"), QStringLiteral("CHANGEDATE")), QString::fromUtf8(c.stored)) << c.ini;
    }
    // The stamp is cached: a later change of the file is not read.
    TTessaron cached;
    cached.setIni_IniFilePath(ini);
    setExecutableDate({2024, 3, 5});
    writeIni("[STRUCTURE]\nCHANGEDATE=2024-03-05\n");
    EXPECT_TRUE(cached.IsStructureUpgradeDue());
    writeIni("[STRUCTURE]\nCHANGEDATE=2030-01-01\n");
    EXPECT_TRUE(cached.IsStructureUpgradeDue());
}

// Not due: the database is not touched; a missing settings file raises
// before any change.
TEST_F(Upgrade, NotDueOrNoSettingsTouchesNothing)
{
    // The stamp is one day after the program date of 2024-03-05, so the unforced run is not due.
    writeIni("[STRUCTURE]\nCHANGEDATE=2024-03-06\n");
    db.record();
    t.UpgradeStructure(false);
    EXPECT_TRUE(db.changes().isEmpty()) << db.changes().join(QLatin1Char('\n')).toStdString();

    TTessaron noIni;
    noIni.Sys_AdoConnection = db.connection.get();
    noIni.setIni_IniFilePath(db.dir.filePath(QStringLiteral("missing.ini")));
    // ADD_FAILURE is reached only if no exception was raised.
    try {
        noIni.UpgradeStructure(false);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("INI文件不存在,请先指定要访问的INI文件"));
    }
    // Recording from the start of this test is still on, so this covers both the skipped run and
    // the run that raised.
    EXPECT_TRUE(db.changes().isEmpty());
}

// Forced runs give every user table its import tags unless [LOCK] has both.
TEST_F(Upgrade, ForcedRunsTagUserTablesUnlessLockHasTheTags)
{
    // A stamp in the future means only the forced flag makes this run happen.
    writeIni("[STRUCTURE]\nCHANGEDATE=2030-01-01\n");
    // The table list is taken before the run, so tables the upgrade creates itself are not
    // expected to carry the tags.
    QStringList before = db.connection->GetTableNames();
    before.removeOne(QStringLiteral("数据表子表")); // the old layout is dropped after it was tagged
    t.UpgradeStructure(true);
    for (const QString &table : before) {
        EXPECT_TRUE(columns(table).contains(QStringLiteral("IMPORT_TAG"))) << table.toStdString();
        EXPECT_TRUE(columns(table).contains(QStringLiteral("IMPORT_STAG"))) << table.toStdString();
    }
    // A LOCK table holding both tag columns, plus definition tables with a single unrelated
    // column.
    ScratchDatabase locked{{"CREATE TABLE \"LOCK\" (IMPORT_TAG INTEGER, IMPORT_STAG TEXT)", "CREATE TABLE A (x INTEGER)",
                            "CREATE TABLE \"数据表信息\" (x INTEGER)", "CREATE TABLE \"数据表项目\" (x INTEGER)",
                            "CREATE TABLE \"数据指令\" (x INTEGER)"}};
    t.Sys_AdoConnection = locked.connection.get();
    // The run raises because the definition tables lack the columns its fills need.
    EXPECT_ANY_THROW(t.UpgradeStructure(true)); // ends at the first fill of a missing column
    // A still has only x, so no tag column was added to the user table.
    EXPECT_EQ(locked.connection->GetFieldNames(QStringLiteral("A")), QStringList{"x"});
}

// The dictionary tables behind the switch, then the conversion.
TEST_F(Upgrade, DictionarySwitchMakesTheTablesAndConverts)
{
    // Two dictionary rows: 性别 at the top and 男 under it through PID 1.
    ScratchDatabase dict{{"CREATE TABLE \"数据字典\" (ID INTEGER, PID INTEGER, ShowLevel INTEGER, CAPTION TEXT, "
                          "IsLockCaption INTEGER, IsLockItem INTEGER)",
                          "INSERT INTO \"数据字典\" VALUES (1, 0, 0, '性别', 0, 0), (2, 1, 1, '男', 0, 0)"}};
    // The old layout without QX_DATADICT_ITEM, so the switch has to create the dictionary tables
    // itself.
    for (const QString &s : OldestLayout)
        if (!s.contains(QLatin1String("QX_DATADICT_ITEM")))
            dict.connection->engine().executeNative(s);
    t.Sys_AdoConnection = dict.connection.get();
    t.Sys_DataDictSwitch = true;
    // The admin name is expected to appear in AddOperator of the converted row.
    t.Sys_AdminName = QStringLiteral("管理员");
    t.UpgradeStructure(false);
    for (const auto &nt : up::DictionaryTables())
        expectColumns(dict.connection->GetFieldNames(nt.table), nt.columns, nt.table.toUtf8().constData());
    // Only the child row 男 comes out as a dictionary item.
    EXPECT_EQ(dict.rows(QStringLiteral("SELECT [代码], [分级名称], [AddOperator] FROM [QX_DATADICT_ITEM]")),
              QStringList{"1.1.1|男|管理员"});
}

// SQL Server: the statements as sent, on a server that has the three
// definition tables and nothing else.
TEST(UpgradeSqlServer, StatementsAsSent)
{
    QStringList log;
    db::Connection conn;
    // The map lists the tables the fake server reports, with their columns. Everything else counts
    // as missing, so the upgrade creates or extends it.
    auto engine = std::make_unique<RecordingEngine>(
        &log, QMap<QString, QStringList>{{QStringLiteral("数据表信息"), {QStringLiteral("ID")}},
                                         {QStringLiteral("数据表项目"), {QStringLiteral("ID")}},
                                         {QStringLiteral("数据指令"), {QStringLiteral("ID")}},
                                         {QStringLiteral("QX_DATADICT_ITEM"), {QStringLiteral("ID")}}});
    conn.OpenOn(std::move(engine));
    // Reset before the second run, so that run is due as well.
    QString stamp = QStringLiteral("2000-01-01");
    metadata::UpgradeInputs in;
    in.connection = &conn;
    in.databaseClass = QStringLiteral("sqlserver");
    in.stamp = {&stamp, [] { return QString(); }, [](const QString &) {}, QString()}; // no file: due today
    metadata::UpgradeStructure(in);

    // These must appear in the log in this order, but other statements may come between them.
    const QStringList expected = {
        "Update [数据表信息] Set [类型] = '数据表' Where [类型] IS NULL Or [类型] = ''",
        "Alter Table [数据表项目] Add [是否显示于选择列表] bit CONSTRAINT QX_QX_TABLE_SHOWINSELLIST Default(0)",
        "Update [数据表项目] SET [量改项目] = 1",
        "Alter Table [数据表项目] Add [多表联合计算公式(ACCESS)] ntext CONSTRAINT QX_QX_TABLE_MULTIFOR_ACCESS Default('')",
        "Alter Table [QX_TABLE_IDLIST] Add [ID_ID] Float CONSTRAINT QX_QX_TABLE_IDLIST_IDID Default(0)",
        "Update [QX_DATADICT_ITEM] SET [全称] = REPLACE([分级名称], '.', '/')",
        "Alter Table [数据统计表参数项目] Add [序号] Float CONSTRAINT QX_SORTNO_PARAM Default(0)",
        "Alter Table [数据表项目] Add [AddDateTime] DateTime",
        "Update [数据表项目] Set [不允许重复值] = 0 Where [数据类型] = '分隔线' Or [允许重复值] = 1",
        "Update [数据表项目] Set [匹配输入] = 1 Where [数据类型] = '字符型'",
        "Alter Table [数据表项目] Add [显示颜色] Varchar(50) CONSTRAINT QX_SHOWCOLOR Default('clBlack')",
        "Update [数据表项目] set [显示颜色]='clBlack'",
        "Update [数据表信息] set [默认导入模式]='模式一：以新增方式导入所有数据 [速度最快]推荐'",
        "Update [数据表信息] set [权限范围_数据维护_过滤条件]='',[权限范围_数据维护_过滤信息]='',"
        "[权限范围_数据报表_过滤条件]='',[权限范围_数据报表_过滤信息]=''",
        "CREATE TABLE [数据表导出模板](ID Bigint IDENTITY NOT NULL CONSTRAINT CT_ID_OUTEXCEL PRIMARY KEY)",
        "Alter Table [数据表导出模板] Add [导出模板名称] Varchar(50) CONSTRAINT QX_CT_TEMPNAME_OUTEXCEL Default('')",
        "Update [数据表项目] set [显示名称]=[项目名称] where ISNULL(显示名称,'')=''",
        "Update [数据表项目] set [显示颜色]='clBlack',[数据列表背景颜色]='clWindow' where ( [显示颜色] IS NULL ) Or ([显示颜色]='')",
        "Alter Table [数据指令] Add [序号] Float CONSTRAINT QX_SERNO Default(0)",
        "Update [数据指令] Set [序号] = 1",
        "Alter Table [数据指令] Add [SQL指令13] ntext CONSTRAINT QX_SQL13 Default('')",
        "Alter Table [数据指令] Add [ACCESS指令] ntext CONSTRAINT QX_ACCESS Default('')",
        "SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('QX_TOPY_SHORT'))",
    };
    // at is the index of the last match. Each statement is searched from at + 1, so a repeated
    // text must occur again later. A miss gives -1, which fails the check, and std::max keeps at
    // where it was so the following statements are still checked.
    int at = -1;
    for (const QString &s : expected) { // in this order, other statements between
        const int next = log.indexOf(s, at + 1);
        EXPECT_GT(next, at) << "missing or out of order: " << s.toStdString();
        at = std::max(at, next);
    }
    // Every column the layout adds reaches the server with its own marker
    // (a date without default has no constraint to name).
    const auto sent = [&](const QString &table, const up::NewColumn &c) {
        const QString head = QStringLiteral("Alter Table [%1] Add [%2] ").arg(table, c.column);
        for (const QString &s : log)
            if (s.startsWith(head))
                return c.type == QStringLiteral("日期型") || s.contains(QStringLiteral(" CONSTRAINT QX_") + c.marker + QLatin1Char(' '));
        return false;
    };
    // The same tables that drive the SQLite checks above drive these SQL Server checks, plus the
    // SQL Server export template.
    for (const auto *rows : {&up::FormulaColumns(), &up::ItemColumns()})
        for (const auto &g : *rows)
            for (const auto &c : g.columns)
                EXPECT_TRUE(sent(QStringLiteral("数据表项目"), c)) << c.column.toStdString();
    for (const auto &g : up::TableColumns())
        for (const auto &c : g.columns)
            EXPECT_TRUE(sent(QStringLiteral("数据表信息"), c)) << c.column.toStdString();
    for (const up::NewTable *nt : {&up::IdListTable(), &up::DisplayTable(), &up::StatisticsTable(),
                                   &up::StatisticsParamTable(), &up::SubTable(), &up::ExportTemplateTableSqlServer()})
        for (const auto &c : nt->columns)
            EXPECT_TRUE(sent(nt->table, c)) << nt->table.toStdString() << "." << c.column.toStdString();
    for (const auto &c : up::CommandColumns())
        EXPECT_TRUE(sent(QStringLiteral("数据指令"), c)) << c.column.toStdString();
    // The function is created last and compared whole against the shared text.
    EXPECT_EQ(log.last(), metadata::upgrade_texts::PinyinFunction);
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("CREATE FUNCTION [dbo].[QX_TOPY_SHORT] (@str nvarchar(4000))\nRETURNS nvarchar(4000)")));
    // The 23 letters with their boundary characters, in order; no I, U, V.
    const QString bounds = QStringLiteral("A驁B簿C錯D鵽E樲F鰒G腂H夻J攈K穒L鱳M旀N桛O漚P曝Q囕R鶸S蜶T籜W鶩X鑂Y韻Z咗");
    // Each letter pair is found either in the list form or in the first-row form with AS PY.
    // Positions may not go backwards, and a pair found in neither form gives -1 and fails.
    int pos = 0;
    for (int i = 0; i < bounds.size(); i += 2) {
        const int p = log.last().indexOf(QStringLiteral("N'%1', N'%2'").arg(bounds[i]).arg(bounds[i + 1]));
        const int first = log.last().indexOf(QStringLiteral("N'%1' AS PY, N'%2' AS word").arg(bounds[i]).arg(bounds[i + 1]));
        EXPECT_GT(std::max(p, first), pos - 1) << bounds.mid(i, 2).toStdString();
        pos = std::max(p, first);
    }
    EXPECT_TRUE(log.last().contains(QStringLiteral("COLLATE Chinese_PRC_CS_AS_KS_WS")));
    EXPECT_TRUE(log.last().contains(QStringLiteral("BETWEEN 19968 AND 19968 + 20901")));

    // The function exists: only the existence query.
    log.clear();
    auto present = std::make_unique<RecordingEngine>(&log);
    present->answer = {1};
    conn.OpenOn(std::move(present));
    stamp = QStringLiteral("2000-01-01");
    // The run is expected to stop early, so the exception is swallowed and only the function text
    // is checked.
    try {
        metadata::UpgradeStructure(in); // no definition tables here: ends at the first fill
    } catch (const Exception &) {
    }
    EXPECT_FALSE(log.contains(metadata::upgrade_texts::PinyinFunction));
}

TEST(UpgradeTexts, IsDateTimeText)
{
    // Accepts a date with or without padding, a date with a time, and a time alone. Rejects the
    // empty string, plain text, month 13 and hour 25.
    const struct { const char *text; bool ok; } cases[] = {
        {"2024-03-05", true}, {"2024-3-5", true}, {"2024-03-05 14:07:09", true}, {"14:07", true},
        {"", false},          {"abc", false},     {"2024-13-01", false},         {"2024-03-05 25:00", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(metadata::IsDateTimeText(QString::fromUtf8(c.text)), c.ok) << c.text;
}

} // namespace
