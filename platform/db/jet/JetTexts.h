#pragma once
#include <QString>

// Messages of the embedded engine's Access SQL front end.
namespace db::jet::texts {
inline const QString SyntaxError = QStringLiteral("SQL 语句语法错误（位置 %1 附近：%2）");
inline const QString Unterminated = QStringLiteral("SQL 语句中的名称、文本或日期没有结束：%1");
inline const QString BadDate = QStringLiteral("SQL 语句中的日期 #%1# 无效");
inline const QString UnknownFunction = QStringLiteral("表达式中有未定义的函数“%1”");
inline const QString WrongArguments = QStringLiteral("函数“%1”的参数个数不对");
inline const QString UnknownType = QStringLiteral("字段“%1”的数据类型“%2”无效");
inline const QString NotSupported = QStringLiteral("嵌入式数据库不支持此语句：%1");
inline const QString TypeMismatch = QStringLiteral("表达式中类型不匹配：%1");
inline const QString BadInterval = QStringLiteral("日期间隔“%1”无效");
inline const QString TooDeep = QStringLiteral("SQL 语句中的表达式嵌套太深：%1");
} // namespace db::jet::texts
