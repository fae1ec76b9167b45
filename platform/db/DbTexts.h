/*
 * Message texts for the data access layer's exceptions; placeholders are filled with QString::arg.
 */
#pragma once
#include <QString>

// Messages of the data access layer.
namespace db::texts {
// Raised by Connection::engine and Query::engine while no open engine is held.
inline const QString NotOpen = QStringLiteral("数据库连接尚未打开");
// Filled with the whole connection string when CreateEngine recognises neither a Jet or ACE
// provider nor an ODBC form.
inline const QString UnknownProvider = QStringLiteral("不支持的数据库连接字符串：%1");
// Raised by CreateEngine when a Jet or ACE string has an empty Data Source.
inline const QString NoDataSource = QStringLiteral("连接字符串中没有指定数据库文件（Data Source）");
// Takes the file name as its one placeholder.
inline const QString FileMissing = QStringLiteral("找不到数据库文件“%1”");
inline const QString GenuineJetFile = QStringLiteral("数据库文件“%1”是 Microsoft Access (Jet) 格式的文件，本程序只能打开它自己的数据库文件");
// Hosts of the component are told how to bring such a file over.
inline const QString ConvertHint = QStringLiteral("。可以用命令“tessaron convert %1 新文件”把它转换为本程序的数据库文件");
// Takes the file name; the wording says an existing file is not overwritten.
inline const QString FileExists = QStringLiteral("文件“%1”已经存在，不能覆盖");
// Two placeholders: the file name, then the reason.
inline const QString CreateFailed = QStringLiteral("无法创建数据库文件“%1”：%2");
inline const QString NotADatabase = QStringLiteral("文件“%1”不是本程序的数据库文件");
inline const QString OdbcOpenFailed = QStringLiteral("无法连接数据库：%1");
// Two placeholders: the file name, then the reason.
inline const QString OpenFailed = QStringLiteral("无法打开数据库文件“%1”：%2");
inline const QString DatabaseFile = QStringLiteral("数据库文件：%1");
// Two placeholders: the engine's message, then the statement on a new line.
inline const QString StatementFailed = QStringLiteral("%1\n语句：%2");
// Both this message and Timeout take a count of seconds.
inline const QString Busy = QStringLiteral("数据库文件正被其他程序使用，等待超时（%1 秒）");
inline const QString Timeout = QStringLiteral("命令执行超时（%1 秒）");
inline const QString CommandOnly = QStringLiteral("该语句不返回记录，只能作为命令执行");
// Raised by Query::requireActive on a closed query.
inline const QString QueryClosed = QStringLiteral("查询尚未打开");
// Filled with the name as given, by FieldByName and by a sort key that names no field.
inline const QString NoField = QStringLiteral("查询中没有字段“%1”");
// Raised by Query::requireRow when the cursor is outside 0..RecordCount-1.
inline const QString NoCurrentRow = QStringLiteral("没有当前记录");
// Filled with the query's SQL when Append, Edit or Delete find no updatable table.
inline const QString NotUpdatable = QStringLiteral("该查询的记录不能修改：%1");
// Raised by Post when the UPDATE affects no row.
inline const QString RowNotFound = QStringLiteral("找不到要更新的记录");
// Raised by Post and setCurrentValue when the query is neither editing nor appending.
inline const QString NotEditing = QStringLiteral("查询不在编辑或追加状态");
// The engine's refusals in Jet's words.
inline const QString MissingParameter = QStringLiteral("至少一个参数没有被指定值（%1）");
inline const QString NoTable = QStringLiteral("找不到输入表或查询“%1”。请确定它是否存在，以及它的名称的拼写是否正确");
inline const QString UnknownField = QStringLiteral("INSERT INTO 语句包含以下未知字段名称：“%1”。请确定输入的名称是否正确");
inline const QString FieldExists = QStringLiteral("字段“%1”已经存在");
inline const QString ObjectExists = QStringLiteral("表或索引“%1”已经存在");
inline const QString FieldTooSmall = QStringLiteral("字段太小而不能接受所要添加的数据的数量（字段“%1”）。请尝试插入或粘贴较少的数据");
inline const QString Duplicate = QStringLiteral("由于将在索引、主关键字或关系中创建重复的值，请求对表的改变没有成功");
inline const QString Required = QStringLiteral("字段“%1”不能包含 Null 值");
inline const QString RelatedRecord = QStringLiteral("不能添加、修改或删除记录：相关表中需要一条相关记录，或有与之相关的记录");
inline const QString SecondPrimaryKey = QStringLiteral("表已经有主键");
inline const QString EngineRefused = QStringLiteral("数据库引擎不能执行此语句");
} // namespace db::texts
