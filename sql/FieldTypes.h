#pragma once
#include <QString>
#include <QVector>

// The field type vocabulary of item definitions: one table shared by the
// column DDL helper (TQX), item column maintenance, select lists and form
// preparation.
namespace sql {

enum class FieldType {
    None,        // not a type name of the vocabulary
    Text,        // 字符型
    Memo,        // 备注型
    Integer,     // 整数型
    Float,       // 浮点型
    Number,      // 数字型
    Currency,    // 货币型
    Date,        // 日期型
    Boolean,     // 布尔型
    Picture,     // 图片型: a path column and an OLE column
    Attachment,  // 附件型: the same pair for files
    Ole,         // OLE型: the pair of item column maintenance
    DisplayOnly, // shown by host forms, no column of its own (长日期型 ...)
};

struct FieldTypeInfo
{
    FieldType type;
    QString name;
    // Text data: typed with the default input method. The 16 names that
    // are not text are the non-text names of form preparation.
    bool isText;
    // Column types that TQX writes, Access and SQL Server.
    QString qxAccess, qxSqlServer;
    // Column types that item column maintenance writes.
    QString itemAccess, itemSqlServer;
    // Companion columns of the two-column types: the path and the binary
    // content, named column + suffix.
    QString pathSuffix, oleSuffix;
};

// Every type name, in the order of the vocabulary.
const QVector<FieldTypeInfo> &FieldTypes();

// The entry of an exact type name, or null.
const FieldTypeInfo *FindFieldType(const QString &name);
FieldType FieldTypeOf(const QString &name);
QString FieldTypeName(FieldType type);

bool IsNumericType(FieldType type); // 整数型, 浮点型, 数字型, 货币型
bool IsNonTextTypeName(const QString &name);

} // namespace sql
