/*
 * Describes each item entry of the item definition table and builds test tables and rows from that
 * description. Items is the single source for both itemLayout, which turns it into a CREATE TABLE
 * statement, and AddItem, which turns it into an INSERT, so the columns and the values line up by
 * construction. The table must exist before AddItem runs, because AddItem asks the connection for
 * the table's real columns. It then writes only those columns, so a table built with some columns
 * omitted still takes rows. tableInfoLayout builds the companion table-information table; flagType
 * swaps every Yes/No column for another type in both builders.
 */
#pragma once
// The full layout of the definition tables, entry by entry, for the tests
// of definition records and select lists.
#include "platform/db/Connection.h"
#include <QMap>
#include <QString>
#include <QStringList>

namespace definition_layout {

// Every item entry in record order: its source column and type (none for
// the entries without one), the value stored in the "every column set" row,
// and the entry's text for that row and for a row whose nullable columns
// are all null (nullptr: must not be null, the set value is kept).
struct ItemCase
{
    // For entries without a source column, column and type are empty strings, not null; both
    // builders test the column's first character to skip them.
    const char *tag, *column, *type, *stored, *whenSet, *whenNull;
};
// Array order is column order: itemLayout emits columns in this order, and AddItem lists them the
// same way. whenSet is stored trimmed, so " 值1 " is expected as "值1". Flag entries store
// "True"/"False" and expect "是"/"否".
inline const ItemCase Items[] = {
        {"ITEMNO", "项目编号", "Text(255)", " 值1 ", "值1", nullptr},
        {"ITEMNAME", "项目名称", "Text(255)", " 值2 ", "值2", nullptr},
        {"ITEMSHOWNAME", "显示名称", "Text(255)", " 值3 ", "值3", nullptr},
        {"FIELDNAME", "字段名称", "Text(255)", " 值4 ", "值4", nullptr},
        {"DATACLASS", "数据类型", "Text(255)", " 值5 ", "值5", nullptr},
        {"DATATABLENO", "数据表编号", "Text(255)", " 值6 ", "值6", nullptr},
        {"DATATABLENAME", "数据表名称", "Text(255)", "人员", "人员", nullptr},
        {"TABLENAME", "对应表", "Text(255)", " 值8 ", "值8", nullptr},
        {"ITEMMEMO", "注解", "Text(255)", " 值9 ", "值9", ""},
        {"INFOWINITEMWIDTH", "", "", "", "12.5", "140"},
        {"STATE", "状态", "Text(255)", "有效", "有效", nullptr},
        {"READONLYITEM", "只读项目", "YesNo", "False", "否", "否"},
        {"MUSTITEM", "必填项目", "YesNo", "True", "是", "否"},
        {"FILTERKEYINITEM", "匹配输入", "YesNo", "False", "否", "否"},
        {"SAMEVALUE", "允许重复值", "YesNo", "True", "是", "是"},
        {"NOTSAMEVALUE", "不允许重复值", "YesNo", "False", "否", "否"},
        {"NOTSAMEVALUEFAN", "不允许重复值范围", "Text(255)", " 值17 ", "值17", ""},
        {"REPAIRVALUE", "允许修改", "YesNo", "False", "否", "是"},
        {"ONLYSEL", "只能选择", "YesNo", "True", "是", "否"},
        {"COPYITEM", "复制项目", "YesNo", "False", "否", "否"},
        {"MULTIMODITEM", "量改项目", "YesNo", "True", "是", "否"},
        {"CANLEADIN", "允许导入", "YesNo", "False", "否", "是"},
        {"DEFINE", "默认值", "Text(255)", " 值23 ", "值23", ""},
        {"LINEITEM", "链接项目", "Text(255)", " 值24 ", "值24", ""},
        {"LINEFILTER", "链接条件", "Text(255)", " 值25 ", "值25", ""},
        {"DATALIKEMODE", "字典链接方式", "YesNo", "False", "否", "否"},
        {"FILTERTREEITEM", "过滤树项目", "YesNo", "True", "是", "否"},
        {"LINEGROUPNO", "链接组号", "Integer", "28", "28", "0"},
        {"COLGROUPNAME", "列组名称", "Text(255)", " 值29 ", "值29", ""},
        {"EXCELLEADINIDITEM", "默认标识项目", "YesNo", "False", "否", "否"},
        {"EXCELLEADINMUSTHAVEITEM", "导入必填项目", "YesNo", "True", "是", "否"},
        {"EXCELLEADINOUTITEM", "默认导出项目", "YesNo", "False", "否", "是"},
        {"DEFAULTFINDITEM", "默认查询项目", "YesNo", "True", "是", "否"},
        {"OWNERVALUEADDFILTERTREE", "自身项目值加入过滤树", "YesNo", "False", "否", "否"},
        {"SAMEITEM", "同步项目", "Text(255)", " 值35 ", "值35", ""},
        {"SAMEFILTER", "同步条件", "Text(255)", " 值36 ", "值36", ""},
        {"ISMUSTEXISTINSAMEITEM", "是否必存在于同步项目中", "YesNo", "True", "是", "是"},
        {"CHARLENGTH", "字符长度", "Integer", "38", "38", "NULL"},
        {"CODE", "相关字典", "Text(255)", " 值39 ", "值39", ""},
        {"CODEFILTER", "", "", "", "", ""},
        {"JOINFILTERTREE", "加入过滤树", "YesNo", "True", "是", "否"},
        {"ISAUTOEX", "是否展开", "YesNo", "False", "否", "否"},
        {"ISONLYEXONE", "是否只展开一级", "YesNo", "True", "是", "否"},
        {"ISDOUBLECODE", "是否多选", "YesNo", "False", "否", "否"},
        {"ISAUTONO", "自动编号", "YesNo", "True", "是", "否"},
        {"NOABB", "编号格式", "Text(255)", " 值46 ", "值46", ""},
        {"NODATEABB", "流水号日期格式", "Text(255)", " 值47 ", "值47", ""},
        {"NOFRONT", "编号前辍", "Text(255)", " A-<日期>-<管理员名称>-<管理员姓名> ", "A-20240305-<管理员名称>-甲", ""},
        {"NOLENGTH", "编号长度", "Integer", "49", "49", "NULL"},
        {"DEFINENO", "缺省编号", "Text(255)", " 值50 ", "值50", ""},
        {"ISREADCARD", "是否接读卡器", "YesNo", "True", "是", "否"},
        {"NUMBERABB", "数字属性", "Text(255)", " 值52 ", "值52", "常规"},
        {"NUMBERLENGTH", "整数位数", "Integer", "53", "53", "NULL"},
        {"BIT", "小数位", "Integer", "54", "54", "NULL"},
        {"MONEYCHAR", "货币符号", "Text(255)", " 值55 ", "值55", "￥"},
        {"UNITCHAR", "单位符号", "Text(255)", " 值56 ", "值56", ""},
        {"SUM", "统计属性", "Text(255)", " 值57 ", "值57", ""},
        {"ISGREATBOUND", "指定大于范围", "YesNo", "False", "否", "否"},
        {"GREATBOUND", "大于范围", "Text(255)", " 值59 ", "值59", "NULL"},
        {"ISGREATEQUALBOUND", "指定大于等于范围", "YesNo", "False", "否", "否"},
        {"GREATEQUALBOUND", "大于等于范围", "Text(255)", " 值61 ", "值61", "NULL"},
        {"ISLESSBOUND", "指定小于范围", "YesNo", "False", "否", "否"},
        {"LESSBOUND", "小于范围", "Text(255)", " 值63 ", "值63", "NULL"},
        {"ISLESSEQUALBOUND", "指定小于等于范围", "YesNo", "False", "否", "否"},
        {"LESSEQUALBOUND", "小于等于范围", "Text(255)", " 值65 ", "值65", "NULL"},
        {"ISEQUALBOUND", "指定等于范围", "YesNo", "False", "否", "否"},
        {"EQUALBOUND", "等于范围", "Text(255)", " 值67 ", "值67", ""},
        {"ISNOTEQUALBOUND", "指定不等于范围", "YesNo", "False", "否", "否"},
        {"NOTEQUALBOUND", "不等于范围", "Text(255)", " 值69 ", "值69", ""},
        {"DATEFORMAT", "日期格式", "Text(255)", " 值70 ", "值70", "NULL"},
        {"OLEABB", "OLE属性", "Text(255)", " 值71 ", "值71", "NULL"},
        {"ONLYSAVEOLEFILEPATH", "只存储OLE文件路径", "YesNo", "False", "否", "否"},
        {"OLEFILEMAXSIZE", "文件最大", "Double", "73.5", "73.5", "0"},
        {"OLEAUTOZIPJPG", "自动压缩为JPG格式", "YesNo", "False", "否", "否"},
        {"OLEPICWIDTH", "最大宽度", "Double", "75.5", "75.5", "200"},
        {"OLEPICHEIGHT", "最大高度", "Double", "76.5", "76.5", "200"},
        {"SHOWINGRID", "是否显示于列表中", "YesNo", "True", "是", "否"},
        {"TABLEITEMWIDTH", "列项宽度", "Integer", "78", "78", "100"},
        {"SORT", "排序", "Text(255)", " 值79 ", "值79", ""},
        {"ISVISIBLEINWINDOW", "是否显示于信息窗口中", "YesNo", "False", "否", "否"},
        {"HOR", "行位", "Integer", "81", "81", "NULL"},
        {"ROW", "列位", "Integer", "82", "82", "NULL"},
        {"HEIGHT", "行高", "Integer", "83", "83", "NULL"},
        {"WIDTH", "列宽", "Integer", "84", "84", "NULL"},
        {"SAVEFILTER", "保存条件", "Text(255)", " 值85 ", "值85", ""},
        {"SAVEFILTERMEMO", "保存条件说明", "Text(255)", " 值86 ", "值86", ""},
        {"FORMULA", "计算公式", "Text(255)", " 值87 ", "值87", ""},
        {"ADDDEC", "增减属性", "Text(255)", " 值88 ", "值88", "增加项"},
        {"ISAUTOFORMULA", "是否自动动态刷新", "YesNo", "True", "是", "否"},
        {"COLOR", "显示颜色", "Text(255)", " 值90 ", "值90", "clBlack"},
        {"BKCOLOR", "数据列表背景颜色", "Text(255)", " 值91 ", "值91", "clWindow"},
        {"COMBOVALUE", "合并重复值", "YesNo", "False", "否", "否"},
        {"ISFORMATINGEGINAPPEND", "", "", "", "否", "是"},
        {"SHOWINSELLIST", "是否显示于选择列表", "YesNo", "False", "否", "是"},
        {"OLDVALUE", "", "", "", "", ""},
};

// Turns the UTF-8 source literals into QString; the column names and values are not plain ASCII,
// so Latin-1 conversion would garble them.
inline QString text(const char *s) { return QString::fromUtf8(s); }

// Yes/No columns of the embedded engine are never null, as Jet's; a
// nullable flag column (as SQL Server's bit) is laid out as an integer.
inline const QString YesNo = QStringLiteral("YesNo");
// Passed as flagType, this replaces every "YesNo" column type with Integer, so a flag column can
// hold null.
inline const QString NullableFlag = QStringLiteral("Integer");

// Both flag columns use the same %1 marker, and QString::arg fills every occurrence, so one
// flagType sets both.
inline QString tableInfoLayout(const QString &flagType = YesNo)
{
    return QStringLiteral("CREATE TABLE [数据表信息] ([ID] Counter, [编号] Text(255), [名称] Text(255), [对应表] Text(255), "
                          "[列表锁定列数] Integer, [是否分页显示] %1, [每页显示记录数] Integer, [默认导入模式] Text(255), "
                          "[数据添加时默认自动计算] %1, [信息窗口项目宽度] Double)")
        .arg(flagType);
}

// The item table with every source column, the order columns, less those
// named in omit; flag columns of the given type.
inline QString itemLayout(const QStringList &omit = {}, const QString &flagType = YesNo)
{
    // The ID and order columns are not in Items and are always the first two columns, whatever
    // omit holds.
    QStringList cols = {QStringLiteral("[ID] Counter"), QStringLiteral("[显示序号] Integer")};
    // omit is matched against the column name exactly and case-sensitively. Only a type equal to
    // "YesNo" is replaced; Integer, Double and Text types pass through as listed.
    for (const ItemCase &c : Items)
        if (*c.column && !omit.contains(text(c.column)))
            cols << QStringLiteral("[%1] %2").arg(text(c.column), text(c.type) == YesNo ? flagType : text(c.type));
    return QStringLiteral("CREATE TABLE [数据表项目] (%1)").arg(cols.join(QStringLiteral(", ")));
}


// One item row: every column set, or only those that must not be null;
// values (Jet SQL, texts without their quotes) may be overridden by column.
inline void AddItem(db::Connection &c, bool set, int order, const QMap<QString, QString> &over = {})
{
    // cols and values grow in step, so the nth name in cols matches the nth value in values.
    QStringList cols, values;
    // Reading the real columns lets this work on tables built with itemLayout's omit list. It also
    // means the table must already exist.
    const QStringList present = c.GetFieldNames(QStringLiteral("数据表项目"));
    // The order column is written only when the table has it, with order as its value.
    if (present.contains(QStringLiteral("显示序号"))) {
        cols << QStringLiteral("[显示序号]");
        values << QString::number(order);
    }
    for (const ItemCase &i : Items) {
        const QString col = text(i.column);
        // In the minimal row (set false), an entry with a non-null whenNull is nullable and is
        // left out unless overridden. Example: ITEMMEMO (whenNull "") is skipped, while ITEMNO
        // (whenNull nullptr) is written as " 值1 ".
        if (col.isEmpty() || !present.contains(col) || (!set && i.whenNull && !over.contains(col)))
            continue;
        // An override replaces the stored value; it is looked up by source column name, not by
        // tag.
        QString v = over.value(col, text(i.stored));
        // Only Text columns get quotes, and the exact text "Null" stays bare so an override can
        // store a SQL null. The comparison is case-sensitive, so "NULL" would be quoted as text.
        if (text(i.type).startsWith(QLatin1String("Text")) && v != QLatin1String("Null"))
            v = QLatin1Char('"') + v + QLatin1Char('"');
        cols << QLatin1Char('[') + col + QLatin1Char(']');
        values << v;
    }
    // The statement uses Jet-style double-quoted text, matching the values built above.
    c.Execute(QStringLiteral("INSERT INTO [数据表项目] (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

} // namespace definition_layout
