/*
 * Holds the lists from which the structure upgrade adds columns and creates tables: guarded column
 * groups for the item, table-info and reminder tables, whole tables made when missing, and the
 * generated command columns. Each accessor builds its list once in a function-local static and
 * returns it by reference. A GuardedColumns row gives a guard column, the columns added when the
 * guard is missing, the fill statements and, optionally, a source column that must exist for the
 * statements to run. Statements carry {TRUE}, {FALSE} and {SQ}, resolved per database class at
 * execution.
 */
#include "metadata/UpgradeTables.h"
#include <QStringList>

namespace metadata::upgrade {

namespace {
// Type names passed with each column. Null is the default text of the short col overload, and
// Empty is a default-constructed QString.
const QString Bool = QStringLiteral("布尔型");
const QString Text = QStringLiteral("字符型");
const QString Memo = QStringLiteral("备注型");
const QString Number = QStringLiteral("数字型");
const QString Integer = QStringLiteral("整数型");
const QString Date = QStringLiteral("日期型");
const QString Null = QStringLiteral("NULL");
const QString Empty;

// Table names used by same() when it builds its fill statements.
const QString ItemTable = QStringLiteral("数据表项目");
const QString InfoTable = QStringLiteral("数据表信息");
const QString ReminderTable = QStringLiteral("数据表提醒");

// col("复制项目", Bool, "ITEM_COPY") yields {"复制项目", Bool, 0, "NULL", "ITEM_COPY"}.
NewColumn col(const QString &column, const QString &type, const QString &marker)
{
    return {column, type, 0, Null, marker};
}

// Fields are in NewColumn's order: name, type, size, default text, marker.
NewColumn col(const QString &column, const QString &type, int size, const QString &defaultText, const QString &marker)
{
    return {column, type, size, defaultText, marker};
}

// "Update [T] set [C]=value", the fill of one new column on every row.
QString setAll(const QString &table, const QString &column, const QString &value)
{
    // setAll("数据表项目", "复制项目", "{FALSE}") gives "Update [数据表项目] set [复制项目]={FALSE}". The token is
    // resolved later, at execution.
    return QStringLiteral("Update [%1] set [%2]=%3").arg(table, column, value);
}

// A guard that adds only itself and fills it with a value.
GuardedColumns same(const QString &table, const NewColumn &c, const QString &value)
{
    // No source column is named, so the fill runs whenever the guard was missing.
    return {c.column, {c}, {setAll(table, c.column, value)}};
}
} // namespace

// The upgrade checks these against [数据表项目] one guard at a time, before the other item columns.
const QVector<GuardedColumns> &FormulaColumns()
{
    // Only the third row names a source. On a database without [多表联合计算公式], its ACCESS and
    // SQLSERVER columns are added unfilled, and [多表联合计算公式] itself arrives later from ItemColumns,
    // filled with two text delimiters.
    static const QVector<GuardedColumns> rows = {
        {QStringLiteral("是否显示于选择列表"),
         {col(QStringLiteral("是否显示于选择列表"), Bool, QStringLiteral("QX_TABLE_SHOWINSELLIST"))},
         {QStringLiteral("Update [数据表项目] SET [是否显示于选择列表] = [是否显示于列表中]")}},
        {QStringLiteral("量改项目"),
         {col(QStringLiteral("量改项目"), Bool, QStringLiteral("QX_TABLE_MULTIMODITEM"))},
         {QStringLiteral("Update [数据表项目] SET [量改项目] = {TRUE}")}},
        {QStringLiteral("多表联合计算公式(ACCESS)"),
         {col(QStringLiteral("多表联合计算公式(ACCESS)"), Memo, QStringLiteral("QX_TABLE_MULTIFOR_ACCESS")),
          col(QStringLiteral("多表联合计算公式(SQLSERVER)"), Memo, QStringLiteral("QX_TABLE_MULTIFOR_SQLSERVER"))},
         {QStringLiteral("Update [数据表项目] SET [多表联合计算公式(ACCESS)] = [多表联合计算公式], "
                         "[多表联合计算公式(SQLSERVER)] = [多表联合计算公式]")},
         QStringLiteral("多表联合计算公式")},
        {QStringLiteral("计算公式(ACCESS)"),
         {col(QStringLiteral("计算公式(ACCESS)"), Memo, QStringLiteral("QX_TABLE_FOR_ACCESS")),
          col(QStringLiteral("计算公式(SQLSERVER)"), Memo, QStringLiteral("QX_TABLE_FOR_SQLSERVER"))},
         {QStringLiteral("Update [数据表项目] SET [计算公式(ACCESS)] = [计算公式], [计算公式(SQLSERVER)] = [计算公式]")}},
    };
    return rows;
}

const QVector<GuardedColumns> &ItemColumns()
{
    const QString &t = ItemTable;
    // False, True and Blank are read only while the static below is first built; later calls
    // return the built list.
    const QString False = QStringLiteral("{FALSE}");
    const QString True = QStringLiteral("{TRUE}");
    const QString Blank = QStringLiteral("{SQ}{SQ}");
    // The order of statements within a row matters: for 匹配输入 the second update wins, so a 字符型 item
    // with 自动编号 ends FALSE. 不允许重复值 becomes the inverse of 允许重复值, and 分隔线 rows are always FALSE. A
    // non-separator row whose 允许重复值 is null matches neither update. 显示名称 is copied from each row's
    // [项目名称], because its fill value is a column reference.
    static const QVector<GuardedColumns> rows = {
        {QStringLiteral("AddDateTime"),
         {col(QStringLiteral("AddOperator"), Text, 50, Empty, QStringLiteral("CT_DATAITEM_AddOperator")),
          col(QStringLiteral("AddDateTime"), Date, QStringLiteral("CT_DATAITEM_AddDateTime")),
          col(QStringLiteral("LastModOperator"), Text, 50, Empty, QStringLiteral("CT_DATAITEM_LastModOperator")),
          col(QStringLiteral("LastModDateTime"), Date, QStringLiteral("CT_DATAITEM_LastModDateTime"))},
         {}},
        {QStringLiteral("不允许重复值范围"),
         {col(QStringLiteral("不允许重复值范围"), Text, 255, Empty, QStringLiteral("CT_TXT_NOTSAMEFANWEI")),
          col(QStringLiteral("不允许重复值"), Bool, QStringLiteral("ITEM_NOTSAMEVALUE"))},
         {QStringLiteral("Update [数据表项目] Set [不允许重复值] = {FALSE} Where [数据类型] = '分隔线' Or [允许重复值] = {TRUE}"),
          QStringLiteral("Update [数据表项目] Set [不允许重复值] = {TRUE} Where [数据类型] <> '分隔线' And [允许重复值] = {FALSE}")}},
        {QStringLiteral("匹配输入"),
         {col(QStringLiteral("匹配输入"), Bool, QStringLiteral("ITEM_FILTERKEYIN"))},
         {QStringLiteral("Update [数据表项目] Set [匹配输入] = {TRUE} Where [数据类型] = {SQ}字符型{SQ}"),
          QStringLiteral("Update [数据表项目] Set [匹配输入] = {FALSE} Where [自动编号] = {TRUE}")}},
        same(t, col(QStringLiteral("复制项目"), Bool, QStringLiteral("ITEM_COPY")), False),
        {QStringLiteral("文件最大"),
         {col(QStringLiteral("文件最大"), Number, QStringLiteral("OLE_FileMaxSize")),
          col(QStringLiteral("自动压缩为JPG格式"), Bool, QStringLiteral("OLE_AutoZipJpg")),
          col(QStringLiteral("最大宽度"), Number, QStringLiteral("OLE_PicWidth")),
          col(QStringLiteral("最大高度"), Number, QStringLiteral("OLE_PicHeight"))},
         {QStringLiteral("Update [数据表项目] Set [文件最大] = 0, [自动压缩为JPG格式] = {TRUE}, [最大宽度] = 200, [最大高度] = 0")}},
        same(t, col(QStringLiteral("是否必存在于同步项目中"), Bool, QStringLiteral("ISMUSTEXISTINSAMEITEM")), False),
        same(t, col(QStringLiteral("只能选择"), Bool, QStringLiteral("ISONLYSEL")), False),
        same(t, col(QStringLiteral("是否展开"), Bool, QStringLiteral("ISAUTOEXPORT")), False),
        same(t, col(QStringLiteral("是否只展开一级"), Bool, QStringLiteral("ISONLYEXPORTONE")), False),
        same(t, col(QStringLiteral("允许导入"), Bool, QStringLiteral("CANLEADIN")), True),
        same(t, col(QStringLiteral("显示名称"), Text, 50, Empty, QStringLiteral("DATAITEMSHOWNAME")), QStringLiteral("[项目名称]")),
        same(t, col(QStringLiteral("增减属性"), Text, 50, Empty, QStringLiteral("ADDDEC")), Blank),
        same(t, col(QStringLiteral("列组名称"), Text, 50, Empty, QStringLiteral("DATACOLGROUPNAME")), Blank),
        same(t, col(QStringLiteral("字典链接方式"), Bool, QStringLiteral("DATALIKEMODE")), False),
        same(t, col(QStringLiteral("默认标识项目"), Bool, QStringLiteral("DEFAULTIDITEM")), False),
        same(t, col(QStringLiteral("导入必填项目"), Bool, QStringLiteral("MUSTINITEM")), False),
        same(t, col(QStringLiteral("默认导出项目"), Bool, QStringLiteral("MUSTOUTITEM")), False),
        same(t, col(QStringLiteral("是否接读卡器"), Bool, QStringLiteral("DATAISREADCARD")), False),
        same(t, col(QStringLiteral("默认查询项目"), Bool, QStringLiteral("DATADEFINEFINDITEM")), False),
        same(t, col(QStringLiteral("允许修改"), Bool, QStringLiteral("REPAIRVALUE")), True),
        same(t, col(QStringLiteral("保存条件"), Memo, QStringLiteral("SAVEFILTER")), Blank),
        same(t, col(QStringLiteral("保存条件说明"), Memo, QStringLiteral("SAVEFILTERMEMO")), Blank),
        same(t, col(QStringLiteral("多表联合计算公式"), Memo, QStringLiteral("MULTIFOX")), Blank),
        same(t, col(QStringLiteral("显示颜色"), Text, 50, QStringLiteral("clBlack"), QStringLiteral("SHOWCOLOR")),
             QStringLiteral("{SQ}clBlack{SQ}")),
        same(t, col(QStringLiteral("数据列表背景颜色"), Text, 50, QStringLiteral("clWindow"), QStringLiteral("SHOWBKCOLOR")),
             QStringLiteral("{SQ}clWindow{SQ}")),
        same(t, col(QStringLiteral("合并重复值"), Bool, QStringLiteral("COMBOVALUE")), False),
        same(t, col(QStringLiteral("自身项目值加入过滤树"), Bool, QStringLiteral("OWNERVALUEADDFILTERTREE")), False),
    };
    return rows;
}

const QVector<GuardedColumns> &TableColumns()
{
    const QString &t = InfoTable;
    const QString False = QStringLiteral("{FALSE}");
    const QString True = QStringLiteral("{TRUE}");
    const QString Blank = QStringLiteral("{SQ}{SQ}");
    // 类型, 权限项目 and 默认导入模式 use the short overload, so they are text columns of size 0 with "NULL"
    // as default. Existing rows get 数据表 as 类型, a window item width of 140 and a sub-table height
    // ratio of 40.
    static const QVector<GuardedColumns> rows = {
        same(t, col(QStringLiteral("类型"), Text, QStringLiteral("TABLECLASS")), QStringLiteral("{SQ}数据表{SQ}")),
        same(t, col(QStringLiteral("权限项目"), Text, QStringLiteral("TABLERIGHTITEM")), Blank),
        same(t, col(QStringLiteral("默认导入模式"), Text, QStringLiteral("EXCELINMODE")),
             QStringLiteral("{SQ}模式一：以新增方式导入所有数据 [速度最快]推荐{SQ}")),
        same(t, col(QStringLiteral("数据添加时默认自动计算"), Bool, QStringLiteral("AUTOFORINADD")), False),
        same(t, col(QStringLiteral("子表是否显示信息过滤栏"), Bool, QStringLiteral("SUB_ISSHOWFILTERBAR")), True),
        same(t, col(QStringLiteral("子表是否显示信息栏"), Bool, QStringLiteral("SUB_ISSHOWTOOLBAR")), True),
        same(t, col(QStringLiteral("可初始化"), Bool, QStringLiteral("ISCANINITTABLE")), False),
        {QStringLiteral("权限范围_数据维护_过滤条件"),
         {col(QStringLiteral("权限范围_数据维护_过滤条件"), Memo, QStringLiteral("RIGHT_MOD_FILTERITEM")),
          col(QStringLiteral("权限范围_数据维护_过滤信息"), Memo, QStringLiteral("RIGHT_MOD_FILTERINFO")),
          col(QStringLiteral("权限范围_数据报表_过滤条件"), Memo, QStringLiteral("RIGHT_REP_FILTERITEM")),
          col(QStringLiteral("权限范围_数据报表_过滤信息"), Memo, QStringLiteral("RIGHT_REP_FILTERINFO"))},
         {QStringLiteral("Update [数据表信息] set [权限范围_数据维护_过滤条件]={SQ}{SQ},[权限范围_数据维护_过滤信息]={SQ}{SQ},"
                         "[权限范围_数据报表_过滤条件]={SQ}{SQ},[权限范围_数据报表_过滤信息]={SQ}{SQ}")}},
        {QStringLiteral("信息窗口项目宽度"),
         {col(QStringLiteral("信息窗口项目宽度"), Number, QStringLiteral("WININFO_ITEM_WIDTH"))},
         {QStringLiteral("Update [数据表信息] Set [信息窗口项目宽度] = 140")}},
        same(t, col(QStringLiteral("默认显示子表"), Bool, QStringLiteral("WININFO_DEFINEAUTOSHOWSUBTABLE")), False),
        {QStringLiteral("默认子表显示高度比率"),
         {col(QStringLiteral("默认子表显示高度比率"), Number, QStringLiteral("WININFO_DEFINESUBWINHEIGHTBIT"))},
         {QStringLiteral("Update [数据表信息] Set [默认子表显示高度比率] = 40")}},
    };
    return rows;
}

// Used only where [数据表提醒] already exists.
const QVector<GuardedColumns> &ReminderColumns()
{
    // 农历 is filled FALSE. The e-mail pair gets FALSE and an empty address. The message statement
    // sets the flag and the phone number, and leaves 短信内容 out.
    static const QVector<GuardedColumns> rows = {
        same(ReminderTable, col(QStringLiteral("农历"), Bool, QStringLiteral("DATETYPE")), QStringLiteral("{FALSE}")),
        {QStringLiteral("自动发送提醒邮件"),
         {col(QStringLiteral("自动发送提醒邮件"), Bool, QStringLiteral("qx_Email_AutoSend")),
          col(QStringLiteral("邮箱地址"), Text, 255, Empty, QStringLiteral("qx_Email_SendAdd"))},
         {QStringLiteral("Update [数据表提醒] set [自动发送提醒邮件]={FALSE},[邮箱地址]={SQ}{SQ}")}},
        {QStringLiteral("自动发送提醒短信"),
         {col(QStringLiteral("自动发送提醒短信"), Bool, QStringLiteral("qx_Note_AutoSend")),
          col(QStringLiteral("手机号码"), Text, 255, Empty, QStringLiteral("qx_Note_SendHandNo")),
          col(QStringLiteral("短信内容"), Memo, 255, Empty, QStringLiteral("qx_Note_SendContent"))},
         {QStringLiteral("Update [数据表提醒] set [自动发送提醒短信]={FALSE},[手机号码]={SQ}{SQ}")}},
    };
    return rows;
}

const NewTable &IdListTable()
{
    // Made by create() only when missing: CreateTable first, then these two columns.
    static const NewTable t = {QStringLiteral("QX_TABLE_IDLIST"),
                               {col(QStringLiteral("ID_NO"), Text, 255, Empty, QStringLiteral("QX_TABLE_IDLIST_IDNO")),
                                col(QStringLiteral("ID_ID"), Number, 0, Empty, QStringLiteral("QX_TABLE_IDLIST_IDID"))}};
    return t;
}

const NewTable &DisplayTable()
{
    // 数据表编号 appears in five lists, with the markers TABLENAMENO5 here, TABLENAMENO1, TABLENAMENO3,
    // TABLENO4 and CT_TABLENO_OUTEXCEL.
    static const NewTable t = {QStringLiteral("数据表显示属性"),
                               {col(QStringLiteral("管理员"), Text, QStringLiteral("USERNAME5")),
                                col(QStringLiteral("数据表编号"), Text, QStringLiteral("TABLENAMENO5")),
                                col(QStringLiteral("数据表名称"), Text, QStringLiteral("TABLENAME5")),
                                col(QStringLiteral("对应表"), Text, QStringLiteral("THETABLE5")),
                                col(QStringLiteral("项目名称"), Memo, QStringLiteral("ITEMNMAE")),
                                col(QStringLiteral("项目列表宽度"), Memo, QStringLiteral("ITEMLISTWIDT"))}};
    return t;
}

// Markers that the layout gives to columns of several tables are made
// unique per table after their first use: SQL Server keeps constraint names
// unique within a database and would refuse the later columns.
const NewTable &StatisticsTable()
{
    // Created only when this table is missing. Because 对应表 takes THETABLE3 here, the parameter
    // table's 对应表 uses THETABLE3_PARAM.
    static const NewTable t = {QStringLiteral("数据统计表"),
                               {col(QStringLiteral("数据表编号"), Text, QStringLiteral("TABLENAMENO1")),
                                col(QStringLiteral("数据表名称"), Text, QStringLiteral("TABLENAME2")),
                                col(QStringLiteral("对应表"), Text, QStringLiteral("THETABLE3")),
                                col(QStringLiteral("序号"), Number, QStringLiteral("SORTNO")),
                                col(QStringLiteral("统计表名称"), Text, QStringLiteral("STABLENMAE")),
                                col(QStringLiteral("日期范围类型"), Text, QStringLiteral("DATEFCLASS")),
                                col(QStringLiteral("默认范围项目"), Text, QStringLiteral("DATEFCLASSITEM")),
                                col(QStringLiteral("备注"), Memo, QStringLiteral("MEMO")),
                                col(QStringLiteral("是否锁定"), Bool, QStringLiteral("ISLOCKSTABLESETINFO"))}};
    return t;
}

// Created only right after StatisticsTable, inside the same missing-table check.
const NewTable &StatisticsParamTable()
{
    // No marker repeats one of the statistics table's; 备注 takes MEMO_PARAM where that table has
    // MEMO.
    static const NewTable t = {QStringLiteral("数据统计表参数项目"),
                               {col(QStringLiteral("数据表编号"), Text, QStringLiteral("TABLENAMENO3")),
                                col(QStringLiteral("数据表名称"), Text, QStringLiteral("TABLENAME3")),
                                col(QStringLiteral("对应表"), Text, QStringLiteral("THETABLE3_PARAM")),
                                col(QStringLiteral("序号"), Number, QStringLiteral("SORTNO_PARAM")),
                                col(QStringLiteral("参数项目名称"), Text, QStringLiteral("PARAMITEMNAME")),
                                col(QStringLiteral("参数项目类型"), Text, QStringLiteral("PARAMITEMCLASS")),
                                col(QStringLiteral("默认值"), Text, QStringLiteral("PARAMITEMDEFINEVALUE")),
                                col(QStringLiteral("相关字典"), Text, QStringLiteral("ABOUTDICTITEM")),
                                col(QStringLiteral("链接项目"), Text, QStringLiteral("LIKEITEMITEM")),
                                col(QStringLiteral("链接条件"), Memo, QStringLiteral("LIKEITEMITEMFILTER")),
                                col(QStringLiteral("有效值列表"), Memo, QStringLiteral("VALUELIST")),
                                col(QStringLiteral("备注"), Memo, QStringLiteral("MEMO_PARAM")),
                                col(QStringLiteral("是否锁定"), Bool, QStringLiteral("ISLOCKSTABLESETINFO_PARAM"))}};
    return t;
}

const NewTable &SubTable()
{
    // An older [数据表子表] that lacks 模块名称 is dropped and recreated from this list, with each column
    // added after CreateTable.
    static const NewTable t = {QStringLiteral("数据表子表"),
                               {col(QStringLiteral("数据表编号"), Text, QStringLiteral("TABLENO4")),
                                col(QStringLiteral("数据表名称"), Text, QStringLiteral("TABLENAME4")),
                                col(QStringLiteral("对应表"), Text, QStringLiteral("THETABLE4")),
                                col(QStringLiteral("序号"), Number, QStringLiteral("SORTNO_SUB")),
                                col(QStringLiteral("模块名称"), Text, QStringLiteral("SUBMODELNAME")),
                                col(QStringLiteral("子表名称"), Text, QStringLiteral("SUBTABLENAME")),
                                col(QStringLiteral("链接条件"), Memo, QStringLiteral("LINKFILTER")),
                                col(QStringLiteral("链接项目"), Memo, QStringLiteral("LINKITEM")),
                                col(QStringLiteral("隐藏项目"), Memo, QStringLiteral("NOTSHOWITEM")),
                                col(QStringLiteral("同步主表公式ACCESS"), Memo, QStringLiteral("SYNCFORMULAACCESS")),
                                col(QStringLiteral("同步主表公式SQLSERVER"), Memo, QStringLiteral("SYNCFORMULASQLSERVER")),
                                col(QStringLiteral("可新增"), Bool, QStringLiteral("CANADD")),
                                col(QStringLiteral("可修改"), Bool, QStringLiteral("CANMOD")),
                                col(QStringLiteral("可删除"), Bool, QStringLiteral("CANDEL")),
                                col(QStringLiteral("可导入"), Bool, QStringLiteral("CANIN")),
                                col(QStringLiteral("显示为子表"), Bool, QStringLiteral("SHOWATSUB")),
                                col(QStringLiteral("隐藏链接项目"), Bool, QStringLiteral("NOTSHOWLIKEITEM")),
                                col(QStringLiteral("同步主表状态"), Bool, QStringLiteral("SYNCMAINTABLE")),
                                col(QStringLiteral("同步子表状态"), Bool, QStringLiteral("SYNCSUBTABLE")),
                                col(QStringLiteral("同步删除子表"), Bool, QStringLiteral("SYNCSUBTABLEDELETE")),
                                col(QStringLiteral("是否锁定"), Bool, QStringLiteral("ISLOCKSUBTABLESETINFO"))}};
    return t;
}

const NewTable &ExportTemplateTableSqlServer()
{
    // Used only for SQL Server; Access builds this table with its own statements. Unlike the
    // short-form tables above, the text columns here carry sizes of 50 and 100.
    static const NewTable t = {QStringLiteral("数据表导出模板"),
                               {col(QStringLiteral("数据表编号"), Text, 50, Empty, QStringLiteral("CT_TABLENO_OUTEXCEL")),
                                col(QStringLiteral("数据表名称"), Text, 100, Empty, QStringLiteral("CT_TABLENAME_OUTEXCEL")),
                                col(QStringLiteral("对应表"), Text, 100, Empty, QStringLiteral("CT_TBNAME_OUTEXCEL")),
                                col(QStringLiteral("导出模板名称"), Text, 50, Empty, QStringLiteral("CT_TEMPNAME_OUTEXCEL")),
                                col(QStringLiteral("更新时间"), Date, QStringLiteral("CT_POSTDATETIME_OUTEXCEL")),
                                col(QStringLiteral("模板项目信息"), Memo, QStringLiteral("CT_TEMPITEMINFO_OUTEXCEL"))}};
    return t;
}

// Made through the dialect helper instead of create(), and the markers are not passed there.
const QVector<NewTable> &DictionaryTables()
{
    // Integers default to "NULL", texts take 255 unless sized, and none of these columns has a
    // marker.
    const auto n = [](const QString &c) { return col(c, Integer, 0, Null, QString()); };
    const auto s = [](const QString &c, int size = 255) { return col(c, Text, size, Empty, QString()); };
    const auto m = [](const QString &c) { return col(c, Memo, 0, Empty, QString()); };
    // The plain text "FALSE" reaches AddTypedColumn as it stands, because dialect() is applied
    // only in exec and tryExec.
    const auto b = [](const QString &c) { return col(c, Bool, 0, QStringLiteral("FALSE"), QString()); };
    // Created in this order. 分类号 is the only text column sized 50.
    static const QVector<NewTable> tables = {
        {QStringLiteral("QX_DATADICT_GROUP"), {n(QStringLiteral("序号")), s(QStringLiteral("名称")), m(QStringLiteral("备注"))}},
        {QStringLiteral("QX_DATADICT_CLASS"),
         {n(QStringLiteral("组序")), s(QStringLiteral("组名")), n(QStringLiteral("序号")), s(QStringLiteral("名称")),
          s(QStringLiteral("全称")), b(QStringLiteral("锁定编辑本类名")), b(QStringLiteral("锁定编辑子项目")),
          m(QStringLiteral("备注")), m(QStringLiteral("约束信息"))}},
        {QStringLiteral("QX_DATADICT_ITEM"),
         {n(QStringLiteral("组序")), s(QStringLiteral("组名")), n(QStringLiteral("类序")), s(QStringLiteral("类名")),
          n(QStringLiteral("序号")), s(QStringLiteral("上级代码")), s(QStringLiteral("代码")), s(QStringLiteral("名称")),
          s(QStringLiteral("综合名称")), s(QStringLiteral("分级名称")), s(QStringLiteral("分类号"), 50),
          s(QStringLiteral("分类综合名称")), m(QStringLiteral("备注")), m(QStringLiteral("约束信息")),
          n(QStringLiteral("ImageIndexField")), s(QStringLiteral("临时标识_综合名称")), s(QStringLiteral("临时标识_分级名称")),
          n(QStringLiteral("StructurePic_Width")), n(QStringLiteral("StructurePic_Height")),
          s(QStringLiteral("StructurePic_Shape")), n(QStringLiteral("StructurePic_Color")),
          s(QStringLiteral("StructurePic_Align")), n(QStringLiteral("StructurePic_ImageIndex")),
          s(QStringLiteral("StructurePic_ImageAlign"))}},
        {QStringLiteral("QX_STRUCTUREPIC_PARAM"),
         {n(QStringLiteral("HSPACE")), n(QStringLiteral("VSPACE")), n(QStringLiteral("LINECOLOR")), n(QStringLiteral("LINEWIDTH")),
          n(QStringLiteral("ITEMWidth")), n(QStringLiteral("ITEMHeight")), s(QStringLiteral("ITEMShape")),
          n(QStringLiteral("ITEMColor"))}},
    };
    return tables;
}

const QVector<NewColumn> &CommandColumns()
{
    // Built once by an immediately called lambda: 26 memo columns, all of the SQL kind before any
    // of the ACCESS kind.
    static const QVector<NewColumn> columns = [] {
        QVector<NewColumn> out;
        for (const QString &kind : {QStringLiteral("SQL"), QStringLiteral("ACCESS")})
            for (int i = 1; i <= 13; ++i) {
                // i == 1 leaves the number off, so i = 1 gives SQL指令 with marker SQL, and i = 2
                // gives SQL指令2 with marker SQL2.
                const QString n = i == 1 ? QString() : QString::number(i);
                out.append(col(kind + QStringLiteral("指令") + n, Memo, kind + n));
            }
        return out;
    }();
    return columns;
}

} // namespace metadata::upgrade
