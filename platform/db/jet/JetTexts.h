/*
 * Message templates for errors of the Access SQL front end. The placeholders %1 and %2 are filled
 * with QString::arg before the text is thrown in an Exception. Each is an inline const, so every
 * file that includes this header shares one object.
 */
#pragma once
#include <QString>

// Messages of the embedded engine's Access SQL front end.
namespace db::jet::texts {
// Parser::error fills this with the failing token's offset and up to 30 characters of the
// statement from that offset.
inline const QString SyntaxError = QStringLiteral("SQL 语句语法错误（位置 %1 附近：%2）");
inline const QString Unterminated = QStringLiteral("SQL 语句中的名称、文本或日期没有结束：%1");
inline const QString BadDate = QStringLiteral("SQL 语句中的日期 #%1# 无效");
inline const QString UnknownFunction = QStringLiteral("表达式中有未定义的函数“%1”");
inline const QString WrongArguments = QStringLiteral("函数“%1”的参数个数不对");
inline const QString UnknownType = QStringLiteral("字段“%1”的数据类型“%2”无效");
inline const QString NotSupported = QStringLiteral("嵌入式数据库不支持此语句：%1");
inline const QString TypeMismatch = QStringLiteral("表达式中类型不匹配：%1");
inline const QString BadInterval = QStringLiteral("日期间隔“%1”无效");
inline const QString TextTooWide = QStringLiteral("字段“%1”的大小 %2 无效：文本字段最多 255 个字符");
// %1 takes the constraint and %2 the table, so the first arg() call supplies the constraint name
// even though the table comes first in the text.
inline const QString NoConstraint = QStringLiteral("表“%2”中没有约束“%1”");
inline const QString ForeignKeyFails = QStringLiteral("表“%1”中有记录在相关表中找不到对应的记录，不能建立此关系");
inline const QString NoCrosstab = QStringLiteral("嵌入式数据库不支持交叉表查询（TRANSFORM ... PIVOT）");
inline const QString DivisionByZero = QStringLiteral("除数为零");
inline const QString Overflow = QStringLiteral("溢出：%1");
inline const QString InvalidNull = QStringLiteral("无效使用 Null");
inline const QString BadArgument = QStringLiteral("函数“%1”的参数无效");
inline const QString TooDeep = QStringLiteral("SQL 语句中的表达式嵌套太深：%1");
} // namespace db::jet::texts
