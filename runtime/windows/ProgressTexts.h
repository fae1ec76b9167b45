#pragma once
#include <QString>

namespace progress_texts {
inline const QString Caption = QStringLiteral("进程......");
inline const QString Initial = QStringLiteral("正在进行数据信息初始化．．．．．．");
inline const QString FontFamily = QStringLiteral("新宋体");
// Appended to the label each time the window is shown.
inline const QChar IdeographicSpace = QChar(0x3000);
} // namespace progress_texts
