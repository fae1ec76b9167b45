#pragma once
#include <QString>

// Messages of the settings store.
namespace settings_texts {
inline const QString IniMissing = QStringLiteral("INI文件不存在,请先指定要访问的INI文件");
} // namespace settings_texts
