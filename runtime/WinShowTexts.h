#pragma once
#include <QString>

// INI sections and keys of the window display settings.
namespace winshow_texts {
inline const QString WinSection = QStringLiteral("WIN");
inline const QString IsAutoMax = QStringLiteral("ISAUTOMAX");
inline const QString Width = QStringLiteral("WIDTH");
inline const QString Height = QStringLiteral("HEIGHT");
inline const QString Left = QStringLiteral("LEFT");
inline const QString Top = QStringLiteral("TOP");
inline const QString ShowParamSection = QStringLiteral("SHOWPARAM");
} // namespace winshow_texts
