/*
 * Holds the field type vocabulary as one static table, built on first use and returned by
 * reference for the program's life, so pointers from FindFieldType stay valid. Lookups match exact
 * names, and the first match wins. FieldTypeName maps the other way and gives no name for
 * DisplayOnly, which seven entries share.
 */
#include "sql/FieldTypes.h"

namespace sql {

// Float leaves the item column types empty, Ole leaves the TQX ones empty, and the display-only
// names leave every column type and suffix empty. Only Picture, Attachment and Ole have companion
// suffixes.
const QVector<FieldTypeInfo> &FieldTypes()
{
    // name, text, TQX Access / SQL Server, item Access / SQL Server, companions
    static const QVector<FieldTypeInfo> table = {
        {FieldType::Text, QStringLiteral("字符型"), true, QStringLiteral("nVarchar"), QStringLiteral("Varchar"), QStringLiteral("Varchar"), QStringLiteral("Varchar"), {}, {}},
        {FieldType::Memo, QStringLiteral("备注型"), true, QStringLiteral("Memo"), QStringLiteral("NText"), QStringLiteral("Memo"), QStringLiteral("ntext"), {}, {}},
        {FieldType::Integer, QStringLiteral("整数型"), false, QStringLiteral("Integer"), QStringLiteral("Integer"), QStringLiteral("Integer"), QStringLiteral("Integer"), {}, {}},
        {FieldType::Float, QStringLiteral("浮点型"), false, QStringLiteral("Double"), QStringLiteral("Float"), {}, {}, {}, {}},
        {FieldType::Number, QStringLiteral("数字型"), false, QStringLiteral("Double"), QStringLiteral("Float"), QStringLiteral("Double"), QStringLiteral("Float"), {}, {}},
        {FieldType::Currency, QStringLiteral("货币型"), false, QStringLiteral("Money"), QStringLiteral("money"), QStringLiteral("Money"), QStringLiteral("Money"), {}, {}},
        {FieldType::Date, QStringLiteral("日期型"), false, QStringLiteral("DateTime"), QStringLiteral("DateTime"), QStringLiteral("DateTime"), QStringLiteral("DateTime"), {}, {}},
        {FieldType::Boolean, QStringLiteral("布尔型"), false, QStringLiteral("logical"), QStringLiteral("Bit"), QStringLiteral("logical"), QStringLiteral("bit"), {}, {}},
        {FieldType::Picture, QStringLiteral("图片型"), false, QStringLiteral("Image"), QStringLiteral("Image"), {}, {}, QStringLiteral("_IMAGEPATH"), QStringLiteral("_IMAGEOLE")},
        {FieldType::Attachment, QStringLiteral("附件型"), false, QStringLiteral("Image"), QStringLiteral("Image"), {}, {}, QStringLiteral("_FILEPATH"), QStringLiteral("_FILEOLE")},
        {FieldType::Ole, QStringLiteral("OLE型"), false, {}, {}, QStringLiteral("Image"), QStringLiteral("Image"), QStringLiteral("PATH"), QStringLiteral("OLE")},
        {FieldType::DisplayOnly, QStringLiteral("长日期型"), false, {}, {}, {}, {}, {}, {}},
        {FieldType::DisplayOnly, QStringLiteral("短日期型"), false, {}, {}, {}, {}, {}, {}},
        {FieldType::DisplayOnly, QStringLiteral("时间型"), false, {}, {}, {}, {}, {}, {}},
        {FieldType::DisplayOnly, QStringLiteral("日期时间型"), false, {}, {}, {}, {}, {}, {}},
        {FieldType::DisplayOnly, QStringLiteral("是否型"), false, {}, {}, {}, {}, {}, {}},
        {FieldType::DisplayOnly, QStringLiteral("文件型"), false, {}, {}, {}, {}, {}, {}},
        {FieldType::DisplayOnly, QStringLiteral("非字符型"), false, {}, {}, {}, {}, {}, {}},
    };
    return table;
}

const FieldTypeInfo *FindFieldType(const QString &name)
{
    for (const FieldTypeInfo &t : FieldTypes()) {
        // The comparison is exact and case-sensitive, so a name with stray spaces finds nothing.
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

FieldType FieldTypeOf(const QString &name)
{
    const FieldTypeInfo *t = FindFieldType(name);
    // A name outside the vocabulary gives None.
    return t ? t->type : FieldType::None;
}

QString FieldTypeName(FieldType type)
{
    for (const FieldTypeInfo &t : FieldTypes()) {
        // DisplayOnly never matches, and None has no entry, so both give an empty name.
        if (t.type == type && type != FieldType::DisplayOnly)
            return t.name;
    }
    return QString();
}

bool IsNumericType(FieldType type)
{
    // Date, Boolean and the binary types count as not numeric.
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Number
        || type == FieldType::Currency;
}

bool IsNonTextTypeName(const QString &name)
{
    const FieldTypeInfo *t = FindFieldType(name);
    // A name outside the vocabulary gives false, as do 字符型 and 备注型. Every other listed name, 整数型
    // for one, gives true.
    return t && !t->isText;
}

} // namespace sql
