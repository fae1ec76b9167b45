#pragma once
#include <QString>

// Messages of the private-profile layer.
namespace ini::texts {
// The platform's own message for a refused write, %1 the file name.
inline const QString UnableToWrite = QStringLiteral("Unable to write to %1");
inline const QString BadSection = QStringLiteral("INI 文件的节名“%1”不可用：节名不能为空，也不能含有“]”或换行符");
inline const QString BadKey = QStringLiteral("INI 文件的键名“%1”不可用：键名不能为空，也不能含有“=”或换行符");
inline const QString BadValue = QStringLiteral("INI 文件中键“%1”的值不能含有换行符");
} // namespace ini::texts
