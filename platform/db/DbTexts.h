#pragma once
#include <QString>

// Messages of the data access layer.
namespace db::texts {
inline const QString NotOpen = QStringLiteral("数据库连接尚未打开");
inline const QString UnknownProvider = QStringLiteral("不支持的数据库连接字符串：%1");
inline const QString NoDataSource = QStringLiteral("连接字符串中没有指定数据库文件（Data Source）");
inline const QString FileMissing = QStringLiteral("找不到数据库文件“%1”");
inline const QString GenuineJetFile = QStringLiteral("数据库文件“%1”是 Microsoft Access (Jet) 格式的文件，本程序只能打开它自己的数据库文件");
// Hosts of the component are told how to bring such a file over.
inline const QString ConvertHint = QStringLiteral("。可以用命令“tessaron convert %1 新文件”把它转换为本程序的数据库文件");
inline const QString FileExists = QStringLiteral("文件“%1”已经存在，不能覆盖");
inline const QString CreateFailed = QStringLiteral("无法创建数据库文件“%1”：%2");
inline const QString NotADatabase = QStringLiteral("文件“%1”不是本程序的数据库文件");
inline const QString OdbcOpenFailed = QStringLiteral("无法连接数据库：%1");
inline const QString OpenFailed = QStringLiteral("无法打开数据库文件“%1”：%2");
inline const QString DatabaseFile = QStringLiteral("数据库文件：%1");
inline const QString StatementFailed = QStringLiteral("%1\n语句：%2");
inline const QString Busy = QStringLiteral("数据库文件正被其他程序使用，等待超时（%1 秒）");
inline const QString Timeout = QStringLiteral("命令执行超时（%1 秒）");
inline const QString CommandOnly = QStringLiteral("该语句不返回记录，只能作为命令执行");
inline const QString QueryClosed = QStringLiteral("查询尚未打开");
inline const QString NoField = QStringLiteral("查询中没有字段“%1”");
inline const QString NoCurrentRow = QStringLiteral("没有当前记录");
inline const QString NotUpdatable = QStringLiteral("该查询的记录不能修改：%1");
inline const QString RowNotFound = QStringLiteral("找不到要更新的记录");
inline const QString NotEditing = QStringLiteral("查询不在编辑或追加状态");
} // namespace db::texts
