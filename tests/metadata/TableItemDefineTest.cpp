/*
 * Tests how the runtime reads a table's definition into tagged text records, and the helpers
 * behind those records. A record is a comma-joined run of [B_tag]value[E_tag] entries. The Define
 * fixture builds the definition tables from the shared layout helpers, adds item rows, and calls
 * GetTableItemDefine for the table record, the item records, the optional layout records and the
 * physical table name. A settings stamp newer than the program keeps the unforced upgrade idle,
 * and a restart handler counts restarts instead of restarting, so a failure shows as two
 * information dialogs plus one restart. Further tests cover the statements per dialect, number
 * formats, prefix placeholders, the tagged-field writer and reader, and the entry table sizes.
 */
#include "metadata/DefinitionEntries.h"
#include "metadata/NumberingPrefix.h"
#include "metadata/TaggedFields.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Restart.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/metadata/DefinitionLayout.h"
#include "tests/metadata/RecordingEngine.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchDatabase;
using testing_support::ScriptedDialogs;
using namespace definition_layout;

// For example, entry("TABLE", "T") gives [B_TABLE]T[E_TABLE].
QString entry(const QString &tag, const QString &value)
{
    return QStringLiteral("[B_%1]%2[E_%1]").arg(tag, value);
}

// The expected record: the item table's entries, or with the layout's four
// differences.
QString expectedItem(bool set, bool layout, const QString &prefixLayout = {})
{
    // Built from the shared Items table in its order. For layout records, CANLEADIN and
    // OWNERVALUEADDFILTERTREE are dropped and NUMBERLENGTH becomes NUMLENGTH; when unset, ONLYSEL
    // is 是; when set, NOFRONT is the expanded prefix.
    QStringList out;
    for (const ItemCase &c : Items) {
        QString tag = text(c.tag);
        if (layout && (tag == QLatin1String("CANLEADIN") || tag == QLatin1String("OWNERVALUEADDFILTERTREE")))
            continue;
        // A case without a whenNull value expects the same text whether the columns are set or
        // NULL.
        QString value = set || !c.whenNull ? text(c.whenSet) : text(c.whenNull);
        if (layout && tag == QLatin1String("NUMBERLENGTH"))
            tag = QStringLiteral("NUMLENGTH");
        if (layout && !set && tag == QLatin1String("ONLYSEL"))
            value = QStringLiteral("是");
        if (layout && set && tag == QLatin1String("NOFRONT"))
            value = prefixLayout;
        out << entry(tag, value);
    }
    return out.join(QLatin1Char(','));
}

// Each test has its own scratch database and runtime object. The restart count and captured
// dialogs let the failure path be checked without leaving the test.
class Define : public ::testing::Test
{
protected:
    ScratchDatabase db{{"PRAGMA user_version = 1"}};
    TTessaron t;
    ScriptedDialogs dialogs;
    int restarts = 0;
    QString ini = db.dir.filePath(QStringLiteral("system.ini"));
    QString exe = db.dir.filePath(QStringLiteral("host"));

    void SetUp() override
    {
        // The stamp is newer than the program: the unforced upgrade has
        // nothing to do.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[STRUCTURE]\nCHANGEDATE=2030-01-01\n");
        f.close();
        QFile e(exe);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.close();
        core::SetExecutablePath(exe);
        core::SetToday(QDate(2024, 3, 5));
        // Counts restarts instead of performing them, so a test can assert that exactly one
        // happened.
        ui::setRestartHandler([this] { ++restarts; });
        t.Sys_AdoConnection = db.connection.get();
        t.setIni_IniFilePath(ini);
        // The admin name appears twice in the expanded layout prefix expected in EveryColumnSet.
        t.Sys_AdminName = QStringLiteral("甲");
    }
    void TearDown() override
    {
        ui::setRestartHandler({});
        core::SetExecutablePath({});
        core::SetToday({});
    }
    void exec(const QString &sql) { db.connection->Execute(sql); }
    // Creates both definition tables, optionally without some item columns and with another type
    // for the yes/no flags.
    void layout(const QStringList &omitItemColumns = {}, const QString &flagType = YesNo)
    {
        exec(tableInfoLayout(flagType));
        exec(itemLayout(omitItemColumns, flagType));
    }
    // Adds to the fixture database unless another connection is given, which is what the per-case
    // fresh databases in FailuresEndInTheRestart use.
    void addItem(bool set, int order, const QMap<QString, QString> &over = {}, db::Connection *connection = nullptr)
    {
        AddItem(connection ? *connection : *db.connection, set, order, over);
    }

    struct Read
    {
        bool ok;
        QString table, physical;
        QStringList items, layout;
    };
    // With withLayout false, nullptr is passed, so no layout records are built and the layout
    // event is not fired.
    Read read(const QString &name = QStringLiteral("人员"), bool withLayout = true)
    {
        Read r;
        db::Query q(db.connection.get());
        r.ok = t.GetTableItemDefine(q, name, r.table, r.items, withLayout ? &r.layout : nullptr, r.physical);
        return r;
    }
    // A failed read must show the two messages in this order and restart once.
    void expectRestart(const char *why)
    {
        EXPECT_EQ(restarts, 1) << why;
        EXPECT_EQ(dialogs.informations, (QStringList{"系统正在进行结构调整，请稍等……", "系统结构调整完成，请重新登录系统!!"})) << why;
    }
};

TEST_F(Define, EveryColumnSet)
{
    layout();
    // The padded values check trimming: " 001 " reads back as 001 and " 模式二 " as 模式二. False
    // becomes 否, and 12.5 is kept as a number.
    exec(QStringLiteral("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数],"
                        "[默认导入模式],[数据添加时默认自动计算],[信息窗口项目宽度]) "
                        "VALUES (\" 001 \",\"人员\",\" T_人员 \",2,False,50,\" 模式二 \",False,12.5)"));
    addItem(true, 1);

    // The name given with spaces still finds the row, so the name is trimmed before lookup.
    const Read r = read(QStringLiteral(" 人员 "));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table, QStringLiteral("[B_TABLENO]001[E_TABLENO],[B_TABLENAME]人员[E_TABLENAME],[B_TABLE]T_人员[E_TABLE],"
                                      "[B_LOCKNUM]2[E_LOCKNUM],[B_ISPAGESHOW]否[E_ISPAGESHOW],[B_PAGESIZE]50[E_PAGESIZE],"
                                      "[B_EXCELLEADINMODE]模式二[E_EXCELLEADINMODE],"
                                      "[B_ISFORMATINGEGINAPPEND]否[E_ISFORMATINGEGINAPPEND],"
                                      "[B_INFOWINITEMWIDTH]12.5[E_INFOWINITEMWIDTH]"));
    EXPECT_EQ(r.physical, QStringLiteral("T_人员"));
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_EQ(r.items[0], expectedItem(true, false));
    ASSERT_EQ(r.layout.size(), 1);
    // The expected prefix has its date placeholder expanded to 20240305 and the admin name
    // inserted twice.
    EXPECT_EQ(r.layout[0], expectedItem(true, true, QStringLiteral("A-20240305-甲-甲")));
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(dialogs.informations.isEmpty());
}

TEST_F(Define, EveryNullableColumnNull)
{
    // NullableFlag lets the flag and optional columns stay NULL, so the record shows the defaults:
    // 是, the full 模式一 text and 140.
    layout({}, NullableFlag);
    exec(QStringLiteral("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                        "VALUES (\"001\",\"人员\",\"T_人员\",0,True,100)"));
    addItem(false, 1);

    const Read r = read();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table, QStringLiteral("[B_TABLENO]001[E_TABLENO],[B_TABLENAME]人员[E_TABLENAME],[B_TABLE]T_人员[E_TABLE],"
                                      "[B_LOCKNUM]0[E_LOCKNUM],[B_ISPAGESHOW]是[E_ISPAGESHOW],[B_PAGESIZE]100[E_PAGESIZE],"
                                      "[B_EXCELLEADINMODE]模式一：以新增方式导入所有数据 [速度最快]推荐[E_EXCELLEADINMODE],"
                                      "[B_ISFORMATINGEGINAPPEND]是[E_ISFORMATINGEGINAPPEND],"
                                      "[B_INFOWINITEMWIDTH]140[E_INFOWINITEMWIDTH]"));
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_EQ(r.items[0], expectedItem(false, false));
    ASSERT_EQ(r.layout.size(), 1);
    EXPECT_EQ(r.layout[0], expectedItem(false, true));
}

// No row in [数据表信息]: the short defaults, and the items are still read
// by the name, with "否" as the table's calculate-on-add flag.
TEST_F(Define, NoDefinitionRow)
{
    layout();
    addItem(false, 1);

    const Read r = read(QStringLiteral(" 人员 "));
    ASSERT_TRUE(r.ok);
    // Without a row: number 000, the name as both display name and table, and the short 模式一 rather
    // than the full text used when a row exists with that column NULL.
    EXPECT_EQ(r.table, QStringLiteral("[B_TABLENO]000[E_TABLENO]") + QStringLiteral(",[B_TABLENAME]") + QStringLiteral("人员")
                           + QStringLiteral("[E_TABLENAME]") + QStringLiteral(",[B_TABLE]") + QStringLiteral("人员")
                           + QStringLiteral("[E_TABLE]") + QStringLiteral(",[B_LOCKNUM]0[E_LOCKNUM]")
                           + QStringLiteral(",[B_ISPAGESHOW]是[E_ISPAGESHOW]") + QStringLiteral(",[B_PAGESIZE]100[E_PAGESIZE]")
                           + QStringLiteral(",[B_EXCELLEADINMODE]模式一[E_EXCELLEADINMODE]")
                           + QStringLiteral(",[B_ISFORMATINGEGINAPPEND]否[E_ISFORMATINGEGINAPPEND]") + QStringLiteral(",")
                           + QStringLiteral("[B_INFOWINITEMWIDTH]140[E_INFOWINITEMWIDTH]"));
    EXPECT_EQ(r.physical, QStringLiteral("人员"));
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_EQ(metadata::TagValue(r.items[0], QStringLiteral("ISFORMATINGEGINAPPEND")), QStringLiteral("否"));
    EXPECT_EQ(metadata::TagValue(r.items[0], QStringLiteral("INFOWINITEMWIDTH")), QStringLiteral("140"));
}

// 无效 items (and those without a state) are in neither list, 参数 in both;
// items by 显示序号, layout by 行位 then 列位.
TEST_F(Define, StatesAndOrders)
{
    layout();
    // 乙 (无效) and 戊 (no state) are excluded. Items sort by 显示序号: 丁 1, 丙 2, 甲 3. The layout sorts by
    // 行位 then 列位: 丁 (1,1), 甲 (1,2), 丙 (2,1). The fields hor and row feed 行位 and 列位.
    const struct { const char *name, *state; int order, hor, row; } rows[] = {
        {"甲", "有效", 3, 1, 2}, {"乙", "无效", 1, 1, 1}, {"丙", "参数", 2, 2, 1}, {"丁", "有效", 1, 1, 1}, {"戊", "Null", 0, 0, 0},
    };
    for (const auto &c : rows)
        addItem(false, c.order, {{"项目名称", text(c.name)}, {"状态", text(c.state)}, {"行位", QString::number(c.hor)},
                                 {"列位", QString::number(c.row)}});
    const Read r = read();
    ASSERT_TRUE(r.ok);
    auto names = [](const QStringList &records) {
        QStringList out;
        for (const QString &rec : records)
            out << metadata::TagValue(rec, QStringLiteral("ITEMNAME")) + metadata::TagValue(rec, QStringLiteral("STATE"));
        return out;
    };
    EXPECT_EQ(names(r.items), (QStringList{"丁有效", "丙参数", "甲有效"}));
    EXPECT_EQ(names(r.layout), (QStringList{"丁有效", "甲有效", "丙参数"}));
}

// Whole numbers round halves to even; numbers keep up to 15 digits.
TEST_F(Define, NumberForms)
{
    layout();
    // The width is whole and rounds halves to even: 2.5→2, 3.5→4, -2.5→-2. 文件最大 keeps 15
    // significant digits, so 123456789.123456789 becomes 123456789.123457.
    const struct { const char *stored; const char *whole; const char *number; } cases[] = {
        {"2.5", "2", "2.5"}, {"3.5", "4", "3.5"}, {"-2.5", "-2", "-2.5"}, {"7", "7", "7"},
        {"2.6", "3", "2.6"}, {"0.1", "0", "0.1"}, {"123456789.123456789", "123456789", "123456789.123457"},
    };
    int order = 0;
    for (const auto &c : cases)
        addItem(false, ++order, {{"列项宽度", text(c.stored)}, {"文件最大", text(c.stored)}});
    const Read r = read(QStringLiteral("人员"), false);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.items.size(), int(std::size(cases)));
    for (int i = 0; i < r.items.size(); ++i) {
        EXPECT_EQ(metadata::TagValue(r.items[i], QStringLiteral("TABLEITEMWIDTH")), text(cases[i].whole)) << cases[i].stored;
        EXPECT_EQ(metadata::TagValue(r.items[i], QStringLiteral("OLEFILEMAXSIZE")), text(cases[i].number)) << cases[i].stored;
    }
}

// The two entries of later versions' columns tolerate their absence.
TEST_F(Define, MissingLaterColumnsTolerated)
{
    // Without these two columns, the entries fall back to 增加项 and 是 and the read still succeeds
    // without a restart.
    layout({QStringLiteral("增减属性"), QStringLiteral("是否显示于选择列表")});
    addItem(true, 1);
    const Read r = read();
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_TRUE(r.items[0].contains(QStringLiteral("[B_ADDDEC]增加项[E_ADDDEC]")));
    EXPECT_TRUE(r.items[0].contains(QStringLiteral("[B_SHOWINSELLIST]是[E_SHOWINSELLIST]")));
    EXPECT_TRUE(r.layout[0].contains(QStringLiteral("[B_ADDDEC]增加项[E_ADDDEC]")));
    EXPECT_EQ(restarts, 0);
}

// Every failure while reading ends in the structure adjustment restart: two
// messages, the forced upgrade, the program started again. What was written
// before the failure stays.
TEST_F(Define, FailuresEndInTheRestart)
{
    // Each case gets a fresh database so that one case's missing tables or columns cannot affect
    // the next.
    const struct { const char *why; QStringList omit; bool noInfoTable; const char *itemOver; const char *value; bool throwInLayout; } cases[] = {
        {"dropped 只读项目", {QStringLiteral("只读项目")}, false, nullptr, nullptr, false},
        {"dropped 显示序号 (item order)", {QStringLiteral("显示序号")}, false, nullptr, nullptr, false},
        {"no [数据表信息]", {}, true, nullptr, nullptr, false},
        {"null 项目名称", {}, false, "项目名称", "Null", false},
        {"null 字段名称", {}, false, "字段名称", "Null", false},
        {"OnTableItemLayout raised", {}, false, nullptr, nullptr, true},
    };
    for (const auto &c : cases) {
        ScratchDatabase fresh{{"PRAGMA user_version = 1"}};
        t.Sys_AdoConnection = fresh.connection.get();
        if (!c.noInfoTable)
            fresh.connection->Execute(tableInfoLayout());
        QString item = itemLayout(c.omit);
        // 显示序号 is also cut from the statement text, so the created table lacks the column the
        // items are sorted by.
        if (c.omit.contains(QStringLiteral("显示序号")))
            item.replace(QStringLiteral(", [显示序号] Integer"), QString());
        fresh.connection->Execute(item);
        addItem(true, 1, c.itemOver ? QMap<QString, QString>{{text(c.itemOver), text(c.value)}} : QMap<QString, QString>{},
                fresh.connection.get());
        if (c.throwInLayout)
            t.OnTableItemLayout = [](QStringList &) { throw Exception(QStringLiteral("host")); };
        bool loaded = false;
        // The loaded event must not fire when the read fails.
        t.OnTableDefineLoaded = [&](const QString &, QStringList &, QStringList *) { loaded = true; };
        restarts = 0;
        dialogs.informations.clear();
        Read r;
        // Prefilled outputs show which ones the read overwrote before failing.
        r.table = r.physical = QStringLiteral("before");
        r.items = r.layout = QStringList{"before"};
        db::Query q(fresh.connection.get());
        r.ok = t.GetTableItemDefine(q, QStringLiteral("人员"), r.table, r.items, &r.layout, r.physical);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_FALSE(loaded) << c.why;
        expectRestart(c.why);
        // With no definition table, the read fails before writing anything. Otherwise the table
        // record was already filled with the no-row defaults.
        if (c.noInfoTable) {
            EXPECT_EQ(r.table, QStringLiteral("before")) << c.why;
            EXPECT_EQ(r.items, QStringList{"before"}) << c.why;
        } else {
            // No definition row: the table record was written before the items failed.
            EXPECT_TRUE(r.table.startsWith(QStringLiteral("[B_TABLENO]000[E_TABLENO]"))) << c.why;
            EXPECT_EQ(r.physical, QStringLiteral("人员")) << c.why;
        }
        // Cleared so the raising layout hook does not carry into the next case.
        t.OnTableItemLayout = nullptr;
    }
}

// The forced upgrade runs in the restart: a layout without 增减属性 gets it.
TEST_F(Define, RestartForcesTheUpgrade)
{
    // The missing 只读项目 makes the read fail. The forced upgrade in the restart then adds 增减属性,
    // which was also missing.
    layout({QStringLiteral("增减属性"), QStringLiteral("只读项目")});
    addItem(true, 1);
    EXPECT_FALSE(read().ok);
    expectRestart("only 只读项目 ends the read");
    EXPECT_TRUE(db.connection->GetFieldNames(QStringLiteral("数据表项目")).contains(QStringLiteral("增减属性")));
}

// Failures of the unforced upgrade and of OnTableDefineLoaded are ignored;
// the events see the lists.
TEST_F(Define, IgnoredFailuresAndEvents)
{
    layout();
    addItem(true, 1);
    // A missing settings file makes the unforced upgrade raise, yet the read still succeeds.
    t.setIni_IniFilePath(db.dir.filePath(QStringLiteral("missing.ini"))); // the upgrade raises
    QStringList seenLayout;
    QString seenTable;
    int seenItems = -1, seenLayoutSize = -2;
    // The hook sees one layout record and appends another, so the caller gets 2.
    t.OnTableItemLayout = [&](QStringList &l) { seenLayout = l; l << QStringLiteral("host"); };
    t.OnTableDefineLoaded = [&](const QString &table, QStringList &items, QStringList *l) {
        seenTable = table;
        seenItems = items.size();
        seenLayoutSize = l ? int(l->size()) : -1;
        throw Exception(QStringLiteral("host"));
    };
    const Read r = read(QStringLiteral(" 人员"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(seenLayout.size(), 1);
    EXPECT_EQ(r.layout.size(), 2);
    EXPECT_EQ(seenTable, QStringLiteral(" 人员")); // as given
    EXPECT_EQ(seenItems, 1);
    EXPECT_EQ(seenLayoutSize, 2); // the layout as the first event left it

    // Without a layout list the layout event is not fired.
    seenLayout.clear();
    // Read without a layout list; the loaded event then receives nullptr and records -1.
    EXPECT_TRUE(read(QStringLiteral("人员"), false).ok);
    EXPECT_TRUE(seenLayout.isEmpty());
    EXPECT_EQ(seenLayoutSize, -1);
}

// One query for several reads and other statements in between, as the
// reminder scans use it: the item order of one read does not follow the
// query to the next statement.
TEST_F(Define, QueryReused)
{
    layout();
    addItem(true, 1);
    // A single query object is shared across both reads. Between them it is reopened on another
    // statement with a DESC sort, which the next read must not inherit.
    db::Query q(db.connection.get());
    for (int i = 0; i < 2; ++i) {
        QString record, physical;
        QStringList items, layoutList;
        ASSERT_TRUE(t.GetTableItemDefine(q, QStringLiteral("人员"), record, items, &layoutList, physical)) << i;
        EXPECT_EQ(items.size(), 1);
        q.Close();
        q.setSQL(QStringLiteral("select * from [数据表信息]"));
        q.setSort(QStringLiteral("[名称] DESC"));
        q.Open();
    }
    EXPECT_EQ(restarts, 0);
}

// A quote in the name cannot break the statement.
TEST_F(Define, NameWithQuote)
{
    // Doubled double quotes store the name a"b.
    layout();
    exec(QStringLiteral("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                        "VALUES (\"9\",\"a\"\"b\",\"T\",0,True,100)"));
    const Read r = read(QStringLiteral("a\"b"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(metadata::TagValue(r.table, QStringLiteral("TABLENO")), QStringLiteral("9"));
    EXPECT_TRUE(r.items.isEmpty());
}

// The two statements as sent, with the dialect's text delimiter around the
// trimmed name (a delimiter inside it doubled).
TEST_F(Define, StatementsPerDialect)
{
    // Access wraps the name in double quotes and SQL Server in single quotes. A single quote
    // inside the name, as in O'Neil, is doubled.
    const struct { const char *databaseClass, *name, *table, *items; } cases[] = {
        {"access", " 人员 ", "select * from [数据表信息] where 名称=\"人员\"",
         "select * from [数据表项目] where 数据表名称=\"人员\" and 状态<>\"无效\""},
        {"sqlserver", " 人员 ", "select * from [数据表信息] where 名称='人员'",
         "select * from [数据表项目] where 数据表名称='人员' and 状态<>'无效'"},
        {"sqlserver", "O'Neil", "select * from [数据表信息] where 名称='O''Neil'",
         "select * from [数据表项目] where 数据表名称='O''Neil' and 状态<>'无效'"},
    };
    for (const auto &c : cases) {
        QStringList log;
        db::Connection recorded;
        auto engine = std::make_unique<testing_support::RecordingEngine>(&log);
        // The fake returns no rows but reports a 显示序号 column, so the item query can be sorted.
        engine->answerName = QStringLiteral("显示序号"); // no rows, but a column to sort by
        recorded.OpenOn(std::move(engine));
        t.Sys_AdoConnection = &recorded;
        t.Sys_DatabaseClass = text(c.databaseClass);
        db::Query q(&recorded);
        QString record, physical;
        QStringList items;
        ASSERT_TRUE(t.GetTableItemDefine(q, text(c.name), record, items, nullptr, physical)) << c.name;
        EXPECT_EQ(log, (QStringList{text(c.table), text(c.items)})) << c.databaseClass << c.name;
        // After the read, the query stays open on the item statement.
        EXPECT_EQ(q.SQL(), text(c.items)); // left on the item rows
        EXPECT_TRUE(q.Active());
    }
}

TEST(NumberingPrefix, Placeholders)
{
    metadata::PrefixValues v;
    v.operatorNo = "OP";
    v.unitNo = "U1";
    v.localNo = "L1";
    v.unitName = "总店";
    v.unitShortCode = "ZD";
    v.adminName = "张三";
    v.adminNo = "007";
    v.adminJobNo = "J9";
    v.adminAttribute = "A";
    v.adminRegion = "东";
    v.today = QDate(2024, 3, 5);
    const struct { const char *prefix, *item, *layout; } cases[] = {
        {"A-<日期>-", "A-20240305-", "A-20240305-"},
        {"YYYYMM", "202403", "202403"},
        {"YYYY-MM", "2024-MM", "2024-MM"},
        {"YYYYMMDD|MMDD|YYYY", "20240305|0305|2024", "20240305|0305|2024"},
        {"<管理员名称>", "<管理员名称>", "张三"},
        {"<系统管理员名称><管理员姓名><系统管理员姓名>", "<系统管理员名称>张三张三", "张三张三张三"},
        {"<操作机编号><单位编号><本地编号>", "OPU1L1", "OPU1L1"},
        {"<单位简码><专营店简码><公司简码><单位><专营店><公司>", "ZDZDZD总店总店总店", "ZDZDZD总店总店总店"},
        {"<系统管理员编号><管理员编号><系统管理员工号><系统管理员属性><系统管理员区域>", "007007J9A东", "007007J9A东"},
        {"<管理员工号><管理员属性><管理员区域>", "J9A东", "J9A东"},
        {"<日期><日期>", "2024030520240305", "2024030520240305"},
        {"<操作机编号>", "OP", "OP"},
    };
    for (const auto &c : cases) {
        // With false, <管理员名称> and <系统管理员名称> stay as written while <管理员姓名> and <系统管理员姓名> are
        // replaced; with true, all four are replaced. YYYY and MMDD expand, but a lone MM does
        // not, so YYYY-MM gives 2024-MM.
        EXPECT_EQ(metadata::ReplacePrefixPlaceholders(text(c.prefix), v, false), text(c.item)) << c.prefix;
        EXPECT_EQ(metadata::ReplacePrefixPlaceholders(text(c.prefix), v, true), text(c.layout)) << c.prefix;
    }
    // An empty value removes the placeholder; inserted text is not searched again.
    metadata::PrefixValues empty;
    empty.today = QDate(2024, 3, 5);
    empty.unitName = "<单位>";
    // The empty <单位编号> disappears. <单位> is replaced by its own text, which is not searched again.
    EXPECT_EQ(metadata::ReplacePrefixPlaceholders(QStringLiteral("x<单位编号>y<单位>"), empty, false), QStringLiteral("xy<单位>"));
}

TEST(TaggedFields, WriterAndReader)
{
    // The writer neither escapes nor skips anything: an empty value still gets its markers, and a
    // comma inside a value is written as is.
    metadata::TaggedFieldWriter w;
    w.add(QStringLiteral("TABLE"), QStringLiteral("T"));
    w.add(QStringLiteral("TABLENO"), QString());
    w.add(QStringLiteral("TABLENAME"), QStringLiteral("a,b"));
    EXPECT_EQ(w.text(), QStringLiteral("[B_TABLE]T[E_TABLE],[B_TABLENO][E_TABLENO],[B_TABLENAME]a,b[E_TABLENAME]"));
    // The reader returns the text between the first [B_tag] and the next [E_tag], or empty if
    // there is no end marker. Tags match exactly and are case-sensitive, so TAB does not match
    // TABLE.
    const struct { const char *record, *tag, *value; } cases[] = {
        {"[B_TABLE]T[E_TABLE],[B_TABLENO][E_TABLENO],[B_TABLENAME]a,b[E_TABLENAME]", "TABLENAME", "a,b"},
        {"[B_TABLE]T[E_TABLE],[B_TABLENO][E_TABLENO]", "TABLENO", ""},
        {"[B_TABLE]T[E_TABLE]", "TAB", ""},           // a prefix is another tag
        {"[B_TABLE]T[E_TABLE]", "table", ""},         // case-sensitive
        {"[B_A]x[E_A],[B_A]y[E_A]", "A", "x"},        // the first entry
        {"[B_A]x[E_B]", "A", ""},                     // no end marker
        {"[B_B]v[E_A][E_B],[B_A]w[E_A]", "A", ""},    // the end marker comes first
    };
    for (const auto &c : cases)
        EXPECT_EQ(metadata::TagValue(text(c.record), text(c.tag)), text(c.value)) << c.record << " " << c.tag;
}

// The entry tables are those the records are read by: 9 and 95 entries,
// no tag twice.
TEST(DefinitionEntries, Counts)
{
    // 9 table entries and 95 item entries, with no tag repeated.
    EXPECT_EQ(metadata::TableEntries().size(), 9);
    ASSERT_EQ(metadata::ItemEntries().size(), 95);
    QStringList tags;
    for (const auto &e : metadata::ItemEntries())
        tags << e.tag;
    tags.removeDuplicates();
    EXPECT_EQ(tags.size(), 95);
    // The item entries follow the shared Items table one for one, in the same order.
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(metadata::ItemEntries()[i].tag, text(Items[i].tag)) << i;
}

} // namespace
