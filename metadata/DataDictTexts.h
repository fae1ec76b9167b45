/*
 * Captions and SQL texts of the dictionary conversion and of ExecSql: the source queries over
 * [数据字典], the deletes and insert heads of the three target tables, and the two reference updates.
 */
#pragma once
#include <QString>

// Statements and captions of the data dictionary conversion.
namespace metadata::datadict_texts {

// ExecSql returns EmptySqlText for an empty statement and throws NoConnection when given no
// connection.
inline const QString EmptySqlText = QStringLiteral("EMPTY SQLTEXT");
inline const QString NoConnection = QStringLiteral("没有数据库连接");
inline const QString Caption = QStringLiteral("正在进行【数据字典】结构升级处理,请稍候......");
inline const QString GroupName = QStringLiteral("通用类型组");

inline const QString Classes = QStringLiteral("Select * from [数据字典] Where [ShowLevel] = 0 Order by [ID]");
// %1 is the parent ID written as a bare number, not a quoted text.
inline const QString Children = QStringLiteral("Select * from [数据字典] Where [PID] = %1 Order by [ID]");
inline const QString Id = QStringLiteral("ID");
inline const QString CaptionColumn = QStringLiteral("CAPTION");
inline const QString LockCaption = QStringLiteral("IsLockCaption");
inline const QString LockItem = QStringLiteral("IsLockItem");

inline const QString DeleteGroups = QStringLiteral("DELETE FROM [QX_DATADICT_GROUP]");
inline const QString DeleteClasses = QStringLiteral("DELETE FROM [QX_DATADICT_CLASS]");
inline const QString DeleteItems = QStringLiteral("DELETE FROM [QX_DATADICT_ITEM]");

// Each insert head ends inside Values(. The group and class heads already supply the first value 1
// and the item head supplies none, so the caller appends the remaining values and audit adds the
// closing ")".
inline const QString InsertGroup = QStringLiteral(
    "Insert Into [QX_DATADICT_GROUP]([序号], [名称], [备注], [AddDateTime], [AddOperator], [LastModDateTime], "
    "[LastModOperator]) Values(1,");
inline const QString InsertClass = QStringLiteral(
    "Insert Into [QX_DATADICT_CLASS]([组序], [组名], [序号], [名称], [全称], [锁定编辑本类名], [锁定编辑子项目], [备注], "
    "[约束信息],  [AddDateTime], [AddOperator], [LastModDateTime], [LastModOperator]) Values(1,");
inline const QString InsertItem = QStringLiteral(
    "Insert Into [QX_DATADICT_ITEM]([组序], [组名], [类序], [类名], [上级代码], [序号], [代码], [名称], [综合名称], "
    "[分级名称], [备注], [约束信息], [ImageIndexField],  [AddDateTime], [AddOperator], [LastModDateTime], "
    "[LastModOperator]) Values(");

// %1 the text quote.
inline const QString NameReferences = QStringLiteral(
    "Update [数据表项目] Set [相关字典] = %1通用类型组.%1 + [相关字典] + %1.名称%1 Where [相关字典] Not Like %1%部门%%1 "
    "And [相关字典] IS NOT NULL And [相关字典] <> %1%1");
inline const QString DepartmentReferences = QStringLiteral(
    "Update [数据表项目] Set [相关字典] = %1通用类型组.%1 + [相关字典] + %1.分级名称%1 Where [相关字典] Like %1%部门%%1");

// The format of every audit date-time, which is then wrapped in the dialect's date delimiter.
inline const QString NowFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace metadata::datadict_texts
