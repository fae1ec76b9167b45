#pragma once
#include <QString>

namespace sms::texts {

// File name the gateway library is loaded by.
inline const char *LibraryName = "libmsdp.so";

inline QString CannotLoad() { return QStringLiteral("无法加载短信网关库 %1: %2"); }
inline QString MissingEntry() { return QStringLiteral("短信网关库 %1 缺少函数 %2"); }

} // namespace sms::texts
