/*
 * Names on the session bus of the Fcitx5 controller, which InputMethods.cpp calls: the service,
 * object path, interface and four method names.
 */
#pragma once
#include <QString>

// Names on the session bus of the input-method frameworks.
namespace ui::ime::texts {
inline const QString Fcitx5Service = QStringLiteral("org.fcitx.Fcitx5");
inline const QString Fcitx5Path = QStringLiteral("/controller");
inline const QString Fcitx5Controller = QStringLiteral("org.fcitx.Fcitx.Controller1");
inline const QString Fcitx5Available = QStringLiteral("AvailableInputMethods");
inline const QString Fcitx5Current = QStringLiteral("CurrentInputMethod");
inline const QString Fcitx5SetCurrent = QStringLiteral("SetCurrentIM");
// Returns the input state; DeactivateInputMethod treats the value 2 as active input.
inline const QString Fcitx5State = QStringLiteral("State");
inline const QString Fcitx5Deactivate = QStringLiteral("Deactivate");
} // namespace ui::ime::texts
