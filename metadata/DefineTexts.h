#pragma once
#include <QString>

// Statements, values and messages of the table and item definition records.
namespace metadata::define_texts {

// The name goes between the dialect's text delimiters (%2).
inline const QString TableDefineSql = QStringLiteral("select * from [数据表信息] where 名称=%1");
inline const QString ItemDefineSql = QStringLiteral("select * from [数据表项目] where 数据表名称=%1 and 状态<>%2");
inline const QString InvalidState = QStringLiteral("无效");
inline const QString ItemOrder = QStringLiteral("[显示序号] ASC");
inline const QString LayoutOrder = QStringLiteral("[行位] ASC, [列位] ASC");

inline const QString Yes = QStringLiteral("是");
inline const QString No = QStringLiteral("否");

// Table record values when the table has no definition row.
inline const QString MissingTableNo = QStringLiteral("000");
inline const QString MissingImportMode = QStringLiteral("模式一");
inline const QString ImportModeNull = QStringLiteral("模式一：以新增方式导入所有数据 [速度最快]推荐");
inline const QString InfoWidthDefault = QStringLiteral("140");

// The structure adjustment restart.
inline const QString AdjustingStructure = QStringLiteral("系统正在进行结构调整，请稍等……");
inline const QString AdjustmentDone = QStringLiteral("系统结构调整完成，请重新登录系统!!");

// Conversion failures of a row (they end the read in the restart).
inline const QString NullValue = QStringLiteral("列 %1 的值为空");
inline const QString NotANumber = QStringLiteral("列 %1 的值 \"%2\" 不是数值");

} // namespace metadata::define_texts
