/*
 * Checks metadata::GetItemSelectSql against expected select statements, column lists and order
 * texts, built from item records written with TaggedFieldWriter. Each case in the table runs
 * twice: once with Access delimiters and once with SQL Server delimiters, so the two expected
 * triples differ only where quoting or null handling differs. Further tests call the TTessaron
 * wrappers directly: with no records, and for mapping item names to field names. A last test
 * builds the definition tables on a scratch database with definition_layout, reads them back
 * through GetTableItemDefine, and runs the produced statement to check its rows.
 */
#include "metadata/ItemSelectSql.h"
#include "metadata/TaggedFields.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/Restart.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/metadata/DefinitionLayout.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchDatabase;

// A local copy of the UTF-8 conversion, so this file's helpers need not qualify
// definition_layout::text.
QString text(const char *s) { return QString::fromUtf8(s); }

// An item record with the entries the select list reads.
QString item(const char *name, const char *field, const char *type = "字符型", const char *sort = "",
             const char *ole = "NULL", const char *group = "")
{
    // Only the tags the select builder reads are written; ITEMNO is the same "01" in every record.
    metadata::TaggedFieldWriter w;
    w.add(QStringLiteral("ITEMNO"), QStringLiteral("01"));
    w.add(QStringLiteral("ITEMNAME"), text(name));
    w.add(QStringLiteral("FIELDNAME"), text(field));
    w.add(QStringLiteral("DATACLASS"), text(type));
    w.add(QStringLiteral("COLGROUPNAME"), text(group));
    // Per the OLE cases, "图片" marks a picture item; a "NULL" kind is handled as an attachment when
    // attachmentOle is on.
    w.add(QStringLiteral("OLEABB"), text(ole));
    w.add(QStringLiteral("SORT"), text(sort));
    return w.text();
}

// Inputs of one case beside the items; the three null values default to none.
struct Case
{
    // Streamed with every failed expectation, so a failure names its case.
    const char *why;
    QStringList items;
    const char *filter = "";
    bool withId = false, pictureOle = false, attachmentOle = false;
    const char *order = "", *excluded = "";
    // "<NULL>" means no replacement; with it, a column is selected bare, without an IIF or ISNULL
    // wrapper.
    const char *textNull = "<NULL>", *numberNull = "<NULL>", *dateNull = "<NULL>";
    bool groupPrefix = false;
    // Access, then SQL Server: statement, column list, order text.
    const char *access[3];
    // Each triple is indexed 0 statement, 1 column list, 2 order text by the loop below.
    const char *sqlServer[3];
};

// Copies a case into the builder's inputs. Only the two delimiters depend on the dialect.
metadata::SelectSqlInputs inputs(const Case &c, const QString &table, bool access)
{
    metadata::SelectSqlInputs in;
    in.table = table;
    in.items = c.items;
    in.filter = text(c.filter);
    in.withId = c.withId;
    in.pictureOle = c.pictureOle;
    in.attachmentOle = c.attachmentOle;
    in.orderOverride = text(c.order);
    in.excludedItems = text(c.excluded);
    in.textNull = text(c.textNull);
    in.numberNull = text(c.numberNull);
    in.dateNull = text(c.dateNull);
    in.groupPrefix = c.groupPrefix;
    // Text null values are wrapped in this delimiter, and a delimiter inside them is doubled.
    // Example: a"b'c becomes "a""b'c" for Access and 'a"b''c' for SQL Server.
    in.textDelimiter = access ? QStringLiteral("\"") : QStringLiteral("'");
    // Date null values become #value# for Access and 'value' for SQL Server.
    in.dateDelimiter = access ? QStringLiteral("#") : QStringLiteral("'");
    return in;
}

TEST(ItemSelectSql, Cases)
{
    // Shared by every case that needs just one text item whose name differs from its field.
    const QStringList xm = {item("姓名", "XM")};
    // Fields are positional in Case order: why, items, filter, the three flags, order, excluded,
    // the three null values, groupPrefix, then both triples. Descending first keys get ",[ID]" in
    // the order text but not in the statement. In the exclusion case, "aB" drops item Ab because
    // case is ignored, but " Ef" keeps a leading blank and so matches nothing. A filter starting
    // with "[" has every item name replaced, even inside quotes; with a leading blank, only the
    // bracketed name is replaced.
    const Case cases[] = {
        {"text null value", xm, "", false, false, false, "", "", "无", "<NULL>", "<NULL>", false,
         {"select IIF(ISNULL([人员].[XM]),\"无\",[人员].[XM]) As [姓名] from [人员]", "IIF(ISNULL([人员].[XM]),\"无\",[人员].[XM]) As [姓名]", ""},
         {"select ISNULL([人员].[XM],'无') As [姓名] from [人员]", "ISNULL([人员].[XM],'无') As [姓名]", ""}},
        {"a quote in the text null value stays inside the literal", xm, "", false, false, false, "", "", "a\"b'c", "<NULL>", "<NULL>", false,
         {"select IIF(ISNULL([人员].[XM]),\"a\"\"b'c\",[人员].[XM]) As [姓名] from [人员]", "IIF(ISNULL([人员].[XM]),\"a\"\"b'c\",[人员].[XM]) As [姓名]", ""},
         {"select ISNULL([人员].[XM],'a\"b''c') As [姓名] from [人员]", "ISNULL([人员].[XM],'a\"b''c') As [姓名]", ""}},
        {"same name, no null value: bare column", {item("XM", "XM")}, "", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[XM] from [人员]", "[人员].[XM]", ""}, {"select [人员].[XM] from [人员]", "[人员].[XM]", ""}},
        {"same name with null value: aliased", {item("XM", "XM")}, "", false, false, false, "", "", "无", "<NULL>", "<NULL>", false,
         {"select IIF(ISNULL([人员].[XM]),\"无\",[人员].[XM]) As [XM] from [人员]", "IIF(ISNULL([人员].[XM]),\"无\",[人员].[XM]) As [XM]", ""},
         {"select ISNULL([人员].[XM],'无') As [XM] from [人员]", "ISNULL([人员].[XM],'无') As [XM]", ""}},
        {"number null value", {item("年龄", "NL", "数字型")}, "", false, false, false, "", "", "<NULL>", "0", "<NULL>", false,
         {"select IIF(ISNULL([人员].[NL]),0,[人员].[NL]) As [年龄] from [人员]", "IIF(ISNULL([人员].[NL]),0,[人员].[NL]) As [年龄]", ""},
         {"select ISNULL([人员].[NL],0) As [年龄] from [人员]", "ISNULL([人员].[NL],0) As [年龄]", ""}},
        {"number null value that is no number: bare", {item("NL", "NL", "数字型")}, "", false, false, false, "", "", "<NULL>", "abc", "<NULL>", false,
         {"select [人员].[NL] from [人员]", "[人员].[NL]", ""}, {"select [人员].[NL] from [人员]", "[人员].[NL]", ""}},
        {"date null value", {item("生日", "SR", "日期型")}, "", false, false, false, "", "", "<NULL>", "<NULL>", "2024-03-05", false,
         {"select IIF(ISNULL([人员].[SR]),#2024-03-05#,[人员].[SR]) As [生日] from [人员]", "IIF(ISNULL([人员].[SR]),#2024-03-05#,[人员].[SR]) As [生日]", ""},
         {"select ISNULL([人员].[SR],'2024-03-05') As [生日] from [人员]", "ISNULL([人员].[SR],'2024-03-05') As [生日]", ""}},
        {"date null value that is no date: bare", {item("生日", "SR", "日期型")}, "", false, false, false, "", "", "<NULL>", "<NULL>", "2024-13-05", false,
         {"select [人员].[SR] As [生日] from [人员]", "[人员].[SR] As [生日]", ""}, {"select [人员].[SR] As [生日] from [人员]", "[人员].[SR] As [生日]", ""}},
        {"null values only for their own types", {item("甲", "A", "整数型"), item("乙", "B", "备注型")}, "", false, false, false, "", "", "x", "0", "2024-03-05", false,
         {"select [人员].[A] As [甲],[人员].[B] As [乙] from [人员]", "[人员].[A] As [甲],[人员].[B] As [乙]", ""},
         {"select [人员].[A] As [甲],[人员].[B] As [乙] from [人员]", "[人员].[A] As [甲],[人员].[B] As [乙]", ""}},
        {"separator skipped, with ID", {item("线", "X", "分隔线"), item("姓名", "XM")}, "", true, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [ID],[人员].[XM] As [姓名] from [人员]", "[ID],[人员].[XM] As [姓名]", ""},
         {"select [ID],[人员].[XM] As [姓名] from [人员]", "[ID],[人员].[XM] As [姓名]", ""}},
        {"nothing left but the ID", {item("线", "X", "分隔线")}, "", true, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [ID] from [人员]", "[ID]", ""}, {"select [ID] from [人员]", "[ID]", ""}},
        {"single descending item", {item("F1", "F1", "字符型", "降序")}, "", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[F1] from [人员] Order By [F1] DESC", "[人员].[F1]", "[F1] DESC,[ID]"},
         {"select [人员].[F1] from [人员] Order By [F1] DESC", "[人员].[F1]", "[F1] DESC,[ID]"}},
        {"first key ascending: no ID suffix", {item("甲", "A", "字符型", "升序"), item("乙", "B", "字符型", "降序"), item("丙", "C", "字符型", "NULL")},
         "", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[A] As [甲],[人员].[B] As [乙],[人员].[C] As [丙] from [人员] Order By [A] ASC,[B] DESC", "[人员].[A] As [甲],[人员].[B] As [乙],[人员].[C] As [丙]", "[A] ASC,[B] DESC"},
         {"select [人员].[A] As [甲],[人员].[B] As [乙],[人员].[C] As [丙] from [人员] Order By [A] ASC,[B] DESC", "[人员].[A] As [甲],[人员].[B] As [乙],[人员].[C] As [丙]", "[A] ASC,[B] DESC"}},
        {"order override", {item("F1", "F1", "字符型", "降序")}, "", false, false, false, "[X] ASC", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[F1] from [人员] Order By [X] ASC", "[人员].[F1]", "[X] ASC,[ID]"},
         {"select [人员].[F1] from [人员] Order By [X] ASC", "[人员].[F1]", "[X] ASC,[ID]"}},
        {"override that means no order", {item("F1", "F1", "字符型", "升序")}, "", false, false, false, "<空>", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[F1] from [人员]", "[人员].[F1]", "<空>"}, {"select [人员].[F1] from [人员]", "[人员].[F1]", "<空>"}},
        {"OLE items: path always, object by kind, never sorted",
         {item("照片", "ZP", "OLE型", "升序", "图片"), item("ZP2", "ZP2", "OLE型", "", "图片"), item("附件", "FJ", "OLE型", "降序", "附件")},
         "", false, true, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [ZPPATH] As [照片PATH],[ZPOLE] As [照片OLE],[ZP2PATH],[ZP2OLE],[FJPATH] As [附件PATH] from [人员]", "[ZPPATH] As [照片PATH],[ZPOLE] As [照片OLE],[ZP2PATH],[ZP2OLE],[FJPATH] As [附件PATH]", ""},
         {"select [ZPPATH] As [照片PATH],[ZPOLE] As [照片OLE],[ZP2PATH],[ZP2OLE],[FJPATH] As [附件PATH] from [人员]", "[ZPPATH] As [照片PATH],[ZPOLE] As [照片OLE],[ZP2PATH],[ZP2OLE],[FJPATH] As [附件PATH]", ""}},
        {"attachment objects only", {item("照片", "ZP", "OLE型", "", "图片"), item("FJ", "FJ", "OLE型", "", "NULL")},
         "", false, false, true, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [ZPPATH] As [照片PATH],[FJPATH],[FJOLE] from [人员]", "[ZPPATH] As [照片PATH],[FJPATH],[FJOLE]", ""},
         {"select [ZPPATH] As [照片PATH],[FJPATH],[FJOLE] from [人员]", "[ZPPATH] As [照片PATH],[FJPATH],[FJOLE]", ""}},
        {"filter starting with a bracket: plain form", xm, "[姓名]='姓名'", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[XM] As [姓名] from [人员] where [XM]='XM'", "[人员].[XM] As [姓名]", ""},
         {"select [人员].[XM] As [姓名] from [人员] where [XM]='XM'", "[人员].[XM] As [姓名]", ""}},
        {"filter with a leading blank: bracketed form", xm, " [姓名]='姓名'", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[XM] As [姓名] from [人员] where  [XM]='姓名'", "[人员].[XM] As [姓名]", ""},
         {"select [人员].[XM] As [姓名] from [人员] where  [XM]='姓名'", "[人员].[XM] As [姓名]", ""}},
        {"filter without brackets; a blank filter is none", {item("姓名", "XM"), item("年龄", "NL", "数字型")}, "姓名='a' and 年龄>1", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[XM] As [姓名],[人员].[NL] As [年龄] from [人员] where XM='a' and NL>1", "[人员].[XM] As [姓名],[人员].[NL] As [年龄]", ""},
         {"select [人员].[XM] As [姓名],[人员].[NL] As [年龄] from [人员] where XM='a' and NL>1", "[人员].[XM] As [姓名],[人员].[NL] As [年龄]", ""}},
        {"blank filter", xm, "   ", false, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[XM] As [姓名] from [人员]", "[人员].[XM] As [姓名]", ""}, {"select [人员].[XM] As [姓名] from [人员]", "[人员].[XM] As [姓名]", ""}},
        {"excluded items, case ignored, pieces not trimmed", {item("Ab", "A"), item("Cd", "C"), item("Ef", "E")}, "", false, false, false, "", "aB, Ef", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[C] As [Cd],[人员].[E] As [Ef] from [人员]", "[人员].[C] As [Cd],[人员].[E] As [Ef]", ""},
         {"select [人员].[C] As [Cd],[人员].[E] As [Ef] from [人员]", "[人员].[C] As [Cd],[人员].[E] As [Ef]", ""}},
        {"group prefix: alias and exclusion by the prefixed name",
         {item("数量", "SL", "字符型", "", "NULL", "入库"), item("数量", "SL2", "字符型", "", "NULL", "出库")}, "", false, false, false, "", "出库|数量", "<NULL>", "<NULL>", "<NULL>", true,
         {"select [人员].[SL] As [入库|数量] from [人员]", "[人员].[SL] As [入库|数量]", ""},
         {"select [人员].[SL] As [入库|数量] from [人员]", "[人员].[SL] As [入库|数量]", ""}},
        {"group prefix off", {item("数量", "SL", "字符型", "", "NULL", "入库")}, "", false, false, false, "", "入库|数量", "<NULL>", "<NULL>", "<NULL>", false,
         {"select [人员].[SL] As [数量] from [人员]", "[人员].[SL] As [数量]", ""}, {"select [人员].[SL] As [数量] from [人员]", "[人员].[SL] As [数量]", ""}},
    };
    // Every case runs for both dialects; the flag chooses the delimiters and the expected triple.
    for (const Case &c : cases) {
        for (const bool access : {true, false}) {
            const auto out = metadata::GetItemSelectSql(inputs(c, QStringLiteral("人员"), access));
            // The result must be present before it is dereferenced; ASSERT stops the test at the
            // first case without one.
            ASSERT_TRUE(out) << c.why;
            // Picks the Access or SQL Server triple that matches this run.
            const char *const *want = access ? c.access : c.sqlServer;
            EXPECT_EQ(out->statement, text(want[0])) << c.why << (access ? " (Access)" : " (SQL Server)");
            EXPECT_EQ(out->columnList, text(want[1])) << c.why << (access ? " (Access)" : " (SQL Server)");
            EXPECT_EQ(out->orderText, text(want[2])) << c.why << (access ? " (Access)" : " (SQL Server)");
        }
    }
}

// No records: the component writes none of its outputs.
TEST(ItemSelectSql, NoItemsWritesNothing)
{
    // The three strings start as "c", "o" and "s". Any write to one of them would change the
    // concatenation checked at the end.
    TTessaron t;
    QString columns = "c", order = "o", statement = "s";
    const QStringList none;
    // An empty list and a null list pointer are both treated as no records.
    t.GetItemSelectSql("T", &none, columns, order, "", true, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false, statement);
    t.GetItemSelectSql("T", nullptr, columns, order, "", true, false, false, "", "", "<NULL>", "<NULL>", "<NULL>", false, statement);
    // One comparison checks all three outputs: "cos" holds only if none was touched.
    EXPECT_EQ(columns + order + statement, QStringLiteral("cos"));
}

TEST(ItemSelectSql, ItemNamesToFieldNames)
{
    // The records map 甲→乙, 乙→丙 and 名→M, so one name's field is another record's name.
    const QStringList items = {item("甲", "乙"), item("乙", "丙"), item("名", "M")};
    TTessaron t;
    // names is the multi-name result and name the single-name result. The multi-name form replaces
    // only bracketed names, as in "[甲]+[名]-名", where the bare 名 is left alone. The single-name
    // form trims its input, so " 甲 " still maps to 丙, and it returns an unknown name such as 无
    // unchanged.
    const struct { const char *in, *names, *name; } cases[] = {
        {"甲", "甲", "丙"},                       // mapped again by the later record
        {" 甲 ", " 甲 ", "丙"},
        {"[甲]+[名]-名", "[丙]+[M]-名", "[甲]+[名]-名"},
        {"乙", "乙", "丙"},
        {"名", "名", "M"},
        {"无", "无", "无"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(t.ItemNamesToFieldNames(text(c.in), items), text(c.names)) << c.in;
        EXPECT_EQ(t.ItemNameToFieldName(text(c.in), items), text(c.name)) << c.in;
    }
}

// The statement built from a real definition runs on the embedded engine.
TEST(ItemSelectSql, RunsOnTheEmbeddedEngine)
{
    ScratchDatabase db{{"PRAGMA user_version = 1"}};
    QTemporaryDir dir;
    // Both files sit in the temporary directory and are removed with it.
    const QString ini = dir.filePath("s.ini"), exe = dir.filePath("host");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[STRUCTURE]\nCHANGEDATE=2030-01-01\n");
    f.close();
    QFile e(exe);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    // Set here and cleared at the end, so later tests do not see this path.
    core::SetExecutablePath(exe);
    auto &c = *db.connection;
    // Both definition tables use Yes/No flags, matching the True literal in the insert below.
    c.Execute(definition_layout::tableInfoLayout());
    c.Execute(definition_layout::itemLayout());
    // This row ties the name 人员 to the physical table T_RY, which is what GetTableItemDefine
    // returns in physical.
    c.Execute("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) VALUES ('1','人员','T_RY',0,True,100)");
    // Each row is a minimal item row with these overrides. Because AddItem leaves "Null" unquoted,
    // the "Null" sort and OLE entries are stored as SQL null. The 数据表名称 override links every item
    // to 人员.
    const char *items[][6] = {
        // 项目名称, 字段名称, 数据类型, 排序, OLE属性, 状态
        {"姓名", "XM", "字符型", "升序", "Null", "有效"},
        {"年龄", "NL", "数字型", "降序", "Null", "有效"},
        {"生日", "SR", "日期型", "Null", "Null", "有效"},
        {"照片", "ZP", "OLE型", "Null", "图片", "有效"},
        {"线", "X", "分隔线", "Null", "Null", "有效"},
        {"备注", "BZ", "字符型", "Null", "Null", "无效"},
    };
    // ++n gives the order column 1 to 6 in array order.
    int n = 0;
    for (const auto &i : items)
        definition_layout::AddItem(c, false, ++n,
                                   {{"项目名称", text(i[0])}, {"字段名称", text(i[1])}, {"数据类型", text(i[2])}, {"排序", text(i[3])},
                                    {"OLE属性", text(i[4])}, {"状态", text(i[5])}, {"数据表名称", "人员"}});
    // ZPPATH and ZPOLE are the columns the picture item selects; there is no column for the
    // separator, which is never selected.
    c.Execute("CREATE TABLE [T_RY] ([ID] Counter, [XM] Text(20), [NL] Double, [SR] DateTime, [ZPPATH] Text(200), [ZPOLE] Image, [BZ] Text(20))");
    c.Execute("INSERT INTO [T_RY] ([XM],[NL],[SR],[ZPPATH]) VALUES ('张三', 30, #2000-01-02#, 'a.jpg')");
    c.Execute("INSERT INTO [T_RY] ([XM],[NL],[SR]) VALUES ('李四', Null, Null)");
    // The second row's null NL fails the filter. The third row's null XM shows the text null value
    // and sorts first.
    c.Execute("INSERT INTO [T_RY] ([XM],[NL],[SR]) VALUES (Null, 30, Null)");

    testing_support::ScriptedDialogs dialogs;
    int restarts = 0;
    // Counts restart requests; reading the definition must not ask for one.
    ui::setRestartHandler([&] { ++restarts; });
    TTessaron t;
    t.Sys_AdoConnection = &c;
    t.setIni_IniFilePath(ini);
    db::Query q(&c);
    QString record, physical, columns, order, statement;
    QStringList list;
    // Any information dialogs are joined into the failure message.
    ASSERT_TRUE(t.GetTableItemDefine(q, "人员", record, list, nullptr, physical)) << dialogs.informations.join("|").toStdString();
    // Five of the six records remain. The statement below names four items, so the separator stays
    // in the list and is dropped by the select builder, while 备注 is left out here.
    ASSERT_EQ(list.size(), 5);
    // Arguments in order: physical table, records, outputs, filter, withId on, picture OLE on,
    // attachment OLE off, no order override, no exclusion, then the text, number and date null
    // values, and no group prefix.
    t.GetItemSelectSql(physical, &list, columns, order, "[年龄]>=30 and [年龄]<99", true, true, false, "", "", "无名",
                       "-1", "1999-12-31", false, statement);
    // The filter's bracketed item names become field names. Sorting follows the 升序 and 降序 entries
    // of 姓名 and 年龄.
    EXPECT_EQ(statement, QStringLiteral(
        "select [ID],IIF(ISNULL([T_RY].[XM]),\"无名\",[T_RY].[XM]) As [姓名],IIF(ISNULL([T_RY].[NL]),-1,[T_RY].[NL]) As [年龄],"
        "IIF(ISNULL([T_RY].[SR]),#1999-12-31#,[T_RY].[SR]) As [生日],[ZPPATH] As [照片PATH],[ZPOLE] As [照片OLE] "
        "from [T_RY] where [NL]>=30 and [NL]<99 Order By [XM] ASC,[NL] DESC"));
    // No ",[ID]" suffix, because the first sort key is ascending, as in the matching table case.
    EXPECT_EQ(order, QStringLiteral("[XM] ASC,[NL] DESC"));
    // The filter compares raw NL values, so the row with null NL is dropped even though its select
    // column would show -1. The null XM row comes first in ascending order on this engine.
    EXPECT_EQ(db.rows(statement), (QStringList{"3|无名|30|1999-12-31 00:00:00|<null>|<null>",
                                               "1|张三|30|2000-01-02 00:00:00|a.jpg|<null>"}));
    // The column list and order text as a scan uses them.
    EXPECT_EQ(db.rows(QStringLiteral("select ") + columns + QStringLiteral(" from [T_RY] Order By ") + order).size(), 3);
    EXPECT_EQ(restarts, 0);
    // Both process-wide settings are cleared so later tests start without them.
    ui::setRestartHandler({});
    core::SetExecutablePath({});
}

} // namespace
