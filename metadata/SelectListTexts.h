/*
 * Fixed text constants for item select lists. Each is an inline const QString, so every
 * translation unit shares one object.
 */
#pragma once
#include <QString>

// Values and fragments of item select lists.
namespace metadata::select_texts {

// Written with angle brackets, so it never equals NullSort's bare "NULL".
inline const QString NoNullValue = QStringLiteral("<NULL>");
inline const QString Separator = QStringLiteral("分隔线");
inline const QString OleType = QStringLiteral("OLE型");
inline const QString TextType = QStringLiteral("字符型");
inline const QString NumberType = QStringLiteral("数字型");
inline const QString DateType = QStringLiteral("日期型");
inline const QString Picture = QStringLiteral("图片");
inline const QString Ascending = QStringLiteral("升序");
inline const QString Descending = QStringLiteral("降序");
inline const QString NullSort = QStringLiteral("NULL");
inline const QString GroupSeparator = QStringLiteral("|");
inline const QString OlePathSuffix = QStringLiteral("PATH");
inline const QString OleObjectSuffix = QStringLiteral("OLE");
inline const QString IdColumn = QStringLiteral("[ID]");
inline const QString DescKey = QStringLiteral("DESC");
// A comma followed by IdColumn's text, "[ID]".
inline const QString DescSuffix = QStringLiteral(",[ID]");
// Order texts that mean "no order".
inline const QString EmptyOrder = QStringLiteral("<空>");

} // namespace metadata::select_texts
