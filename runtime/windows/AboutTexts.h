/*
 * Chinese texts of the About window: its caption, the tooltip about Esc, and the lines and button
 * label that Picture draws.
 */
#pragma once
#include <QString>

namespace about_texts {
inline const QString Caption = QStringLiteral("关于");
inline const QString Hint = QStringLiteral("单击[ESC]可退出");
inline const QString Product = QStringLiteral("岚禾时代");
inline const QString Title = QStringLiteral("数据盘点管理");
inline const QString Line = QStringLiteral("盘点工具 · 条形码扫描计数");
inline const QString Close = QStringLiteral("关  闭");
} // namespace about_texts
