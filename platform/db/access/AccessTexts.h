/*
 * User-facing messages, in Chinese, raised while converting Access files; each has %1, %2, %3
 * placeholders that callers fill with QString::arg, and the last group names the kinds of objects
 * a conversion leaves out.
 */
#pragma once
#include <QString>

// Messages of the conversion of genuine Access files.
namespace db::access::texts {
inline const QString CannotOpen = QStringLiteral("无法读取 Access 数据库文件“%1”（文件不存在、已损坏或不是 Access 文件）");
inline const QString NoCatalog = QStringLiteral("无法读取 Access 数据库文件“%1”的对象目录（文件可能已损坏）");
inline const QString CannotReadTable = QStringLiteral("无法读取表“%1”的定义");
inline const QString UnknownType = QStringLiteral("表“%1”的字段“%2”的数据类型（%3）无法转换");
inline const QString RowsMissing = QStringLiteral("表“%1”应有 %2 行，只读到 %3 行（文件可能已损坏）");
inline const QString LongValueBroken = QStringLiteral("表“%1”的字段“%2”中有无法完整读取的长数据（文件可能已损坏）");
inline const QString WriteFailed = QStringLiteral("写入表“%1”时出错：%2");
inline const QString NoSuchTable = QStringLiteral("Access 数据库中没有表“%1”");
// CodePageText's constructor fills %1 with the numeric code page it could not open.
inline const QString TextUndecodable = QStringLiteral("无法识别 Access 文件的文字编码（代码页 %1）");

// Kinds of the objects that are not converted.
inline const QString Query = QStringLiteral("查询");
inline const QString Form = QStringLiteral("窗体");
inline const QString Report = QStringLiteral("报表");
inline const QString Macro = QStringLiteral("宏");
inline const QString Module = QStringLiteral("模块");
inline const QString LinkedTable = QStringLiteral("链接表");
} // namespace db::access::texts
