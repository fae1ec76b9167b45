#pragma once
#include <QString>

// The command's own texts.
namespace cli::texts {
inline const QString NotConverted = QStringLiteral("未转换的%1：%2");
} // namespace cli::texts
