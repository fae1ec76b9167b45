/*
 * Holds two static tables with one entry per tag. They describe how table and item definition
 * records are built from rows of [数据表信息] and [数据表项目]. Each table is built once on first call and
 * returned by reference, so every caller sees the same vector, whose order is the record order.
 * The three shared null texts mark a column whose null is a failure (Must), one giving an empty
 * text (Empty), or one giving the word NULL (Null).
 */
#include "metadata/DefinitionEntries.h"
#include "metadata/DefineTexts.h"

namespace metadata {

namespace {
namespace t = define_texts;
using F = ValueForm;
// nullopt as the null text means a null in that column is a failure, not a replaced value.
const std::optional<QString> Must = std::nullopt;
const QString Empty;
// This is the four-letter text NULL, not an SQL null. It is used for counts, layout positions and
// range bounds.
const QString Null = QStringLiteral("NULL");
} // namespace

// Returns a function-local static. C++11 makes its one-time initialization thread-safe, and the
// reference stays valid for the life of the program.
const QVector<TableEntry> &TableEntries()
{
    // Fields are positional: tag, column, form, nullText, missingText, missingIsName. TABLENAME
    // and TABLE set missingIsName, so with no definition row they take the requested name instead
    // of their empty missingText. EXCELLEADINMODE gives the long mode text for a null but 模式一 for
    // a missing row, while INFOWINITEMWIDTH gives 140 in both cases.
    static const QVector<TableEntry> entries = {
        {"TABLENO", "编号", F::Text, Must, t::MissingTableNo},
        {"TABLENAME", "名称", F::Text, Must, {}, true},
        {"TABLE", "对应表", F::Text, Must, {}, true},
        {"LOCKNUM", "列表锁定列数", F::WholeNumber, Must, "0"},
        {"ISPAGESHOW", "是否分页显示", F::YesNo, Must, t::Yes},
        {"PAGESIZE", "每页显示记录数", F::WholeNumber, Must, "100"},
        {"EXCELLEADINMODE", "默认导入模式", F::Text, t::ImportModeNull, t::MissingImportMode},
        {"ISFORMATINGEGINAPPEND", "数据添加时默认自动计算", F::YesNo, t::Yes, t::No},
        {"INFOWINITEMWIDTH", "信息窗口项目宽度", F::Number, t::InfoWidthDefault, t::InfoWidthDefault},
    };
    return entries;
}

// Uses the same built-once static reference as TableEntries.
const QVector<ItemEntry> &ItemEntries()
{
    // After nullText, the positional fields are tolerant, inLayout, layoutTag and layoutNullText.
    // ONLYSEL stays in layouts but gets 是 there for a null. CANLEADIN and OWNERVALUEADDFILTERTREE
    // are left out of layouts, and NUMBERLENGTH becomes NUMLENGTH there. ADDDEC and SHOWINSELLIST
    // are tolerant. INFOWINITEMWIDTH and ISFORMATINGEGINAPPEND have no column and take their
    // values from the table record. CODEFILTER and OLDVALUE are always empty.
    static const QVector<ItemEntry> entries = {
        {"ITEMNO", "项目编号", F::Text, Must},
        {"ITEMNAME", "项目名称", F::Text, Must},
        {"ITEMSHOWNAME", "显示名称", F::Text, Must},
        {"FIELDNAME", "字段名称", F::Text, Must},
        {"DATACLASS", "数据类型", F::Text, Must},
        {"DATATABLENO", "数据表编号", F::Text, Must},
        {"DATATABLENAME", "数据表名称", F::Text, Must},
        {"TABLENAME", "对应表", F::Text, Must},
        {"ITEMMEMO", "注解", F::Text, Empty},
        {"INFOWINITEMWIDTH", {}, F::TableWidth, Empty},
        {"STATE", "状态", F::Text, Must},
        {"READONLYITEM", "只读项目", F::YesNo, t::No},
        {"MUSTITEM", "必填项目", F::YesNo, t::No},
        {"FILTERKEYINITEM", "匹配输入", F::YesNo, t::No},
        {"SAMEVALUE", "允许重复值", F::YesNo, t::Yes},
        {"NOTSAMEVALUE", "不允许重复值", F::YesNo, t::No},
        {"NOTSAMEVALUEFAN", "不允许重复值范围", F::Text, Empty},
        {"REPAIRVALUE", "允许修改", F::YesNo, t::Yes},
        {"ONLYSEL", "只能选择", F::YesNo, t::No, false, true, {}, t::Yes},
        {"COPYITEM", "复制项目", F::YesNo, t::No},
        {"MULTIMODITEM", "量改项目", F::YesNo, t::No},
        {"CANLEADIN", "允许导入", F::YesNo, t::Yes, false, false},
        {"DEFINE", "默认值", F::Text, Empty},
        {"LINEITEM", "链接项目", F::Text, Empty},
        {"LINEFILTER", "链接条件", F::Text, Empty},
        {"DATALIKEMODE", "字典链接方式", F::YesNo, t::No},
        {"FILTERTREEITEM", "过滤树项目", F::YesNo, t::No},
        {"LINEGROUPNO", "链接组号", F::WholeNumber, "0"},
        {"COLGROUPNAME", "列组名称", F::Text, Empty},
        {"EXCELLEADINIDITEM", "默认标识项目", F::YesNo, t::No},
        {"EXCELLEADINMUSTHAVEITEM", "导入必填项目", F::YesNo, t::No},
        {"EXCELLEADINOUTITEM", "默认导出项目", F::YesNo, t::Yes},
        {"DEFAULTFINDITEM", "默认查询项目", F::YesNo, t::No},
        {"OWNERVALUEADDFILTERTREE", "自身项目值加入过滤树", F::YesNo, t::No, false, false},
        {"SAMEITEM", "同步项目", F::Text, Empty},
        {"SAMEFILTER", "同步条件", F::Text, Empty},
        {"ISMUSTEXISTINSAMEITEM", "是否必存在于同步项目中", F::YesNo, t::Yes},
        {"CHARLENGTH", "字符长度", F::WholeNumber, Null},
        {"CODE", "相关字典", F::Text, Empty},
        {"CODEFILTER", {}, F::Empty, Empty},
        {"JOINFILTERTREE", "加入过滤树", F::YesNo, t::No},
        {"ISAUTOEX", "是否展开", F::YesNo, t::No},
        {"ISONLYEXONE", "是否只展开一级", F::YesNo, t::No},
        {"ISDOUBLECODE", "是否多选", F::YesNo, t::No},
        {"ISAUTONO", "自动编号", F::YesNo, t::No},
        {"NOABB", "编号格式", F::Text, Empty},
        {"NODATEABB", "流水号日期格式", F::Text, Empty},
        {"NOFRONT", "编号前辍", F::Prefix, Empty},
        {"NOLENGTH", "编号长度", F::WholeNumber, Null},
        {"DEFINENO", "缺省编号", F::Text, Empty},
        {"ISREADCARD", "是否接读卡器", F::YesNo, t::No},
        {"NUMBERABB", "数字属性", F::Text, QStringLiteral("常规")},
        {"NUMBERLENGTH", "整数位数", F::WholeNumber, Null, false, true, QStringLiteral("NUMLENGTH")},
        {"BIT", "小数位", F::WholeNumber, Null},
        {"MONEYCHAR", "货币符号", F::Text, QStringLiteral("￥")},
        {"UNITCHAR", "单位符号", F::Text, Empty},
        {"SUM", "统计属性", F::Text, Empty},
        {"ISGREATBOUND", "指定大于范围", F::YesNo, t::No},
        {"GREATBOUND", "大于范围", F::Text, Null},
        {"ISGREATEQUALBOUND", "指定大于等于范围", F::YesNo, t::No},
        {"GREATEQUALBOUND", "大于等于范围", F::Text, Null},
        {"ISLESSBOUND", "指定小于范围", F::YesNo, t::No},
        {"LESSBOUND", "小于范围", F::Text, Null},
        {"ISLESSEQUALBOUND", "指定小于等于范围", F::YesNo, t::No},
        {"LESSEQUALBOUND", "小于等于范围", F::Text, Null},
        {"ISEQUALBOUND", "指定等于范围", F::YesNo, t::No},
        {"EQUALBOUND", "等于范围", F::Text, Empty},
        {"ISNOTEQUALBOUND", "指定不等于范围", F::YesNo, t::No},
        {"NOTEQUALBOUND", "不等于范围", F::Text, Empty},
        {"DATEFORMAT", "日期格式", F::Text, Null},
        {"OLEABB", "OLE属性", F::Text, Null},
        {"ONLYSAVEOLEFILEPATH", "只存储OLE文件路径", F::YesNo, t::No},
        {"OLEFILEMAXSIZE", "文件最大", F::Number, QStringLiteral("0")},
        {"OLEAUTOZIPJPG", "自动压缩为JPG格式", F::YesNo, t::No},
        {"OLEPICWIDTH", "最大宽度", F::Number, QStringLiteral("200")},
        {"OLEPICHEIGHT", "最大高度", F::Number, QStringLiteral("200")},
        {"SHOWINGRID", "是否显示于列表中", F::YesNo, t::No},
        {"TABLEITEMWIDTH", "列项宽度", F::WholeNumber, QStringLiteral("100")},
        {"SORT", "排序", F::Text, Empty},
        {"ISVISIBLEINWINDOW", "是否显示于信息窗口中", F::YesNo, t::No},
        {"HOR", "行位", F::WholeNumber, Null},
        {"ROW", "列位", F::WholeNumber, Null},
        {"HEIGHT", "行高", F::WholeNumber, Null},
        {"WIDTH", "列宽", F::WholeNumber, Null},
        {"SAVEFILTER", "保存条件", F::Text, Empty},
        {"SAVEFILTERMEMO", "保存条件说明", F::Text, Empty},
        {"FORMULA", "计算公式", F::Text, Empty},
        {"ADDDEC", "增减属性", F::Text, QStringLiteral("增加项"), true},
        {"ISAUTOFORMULA", "是否自动动态刷新", F::YesNo, t::No},
        {"COLOR", "显示颜色", F::Text, QStringLiteral("clBlack")},
        {"BKCOLOR", "数据列表背景颜色", F::Text, QStringLiteral("clWindow")},
        {"COMBOVALUE", "合并重复值", F::YesNo, t::No},
        {"ISFORMATINGEGINAPPEND", {}, F::TableCalc, Empty},
        {"SHOWINSELLIST", "是否显示于选择列表", F::YesNo, t::Yes, true},
        {"OLDVALUE", {}, F::Empty, Empty},
    };
    // Vector order is record order, so inserting an entry moves every later tag in the built
    // records.
    return entries;
}

} // namespace metadata
