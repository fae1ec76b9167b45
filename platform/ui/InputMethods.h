#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The desktop's input-method framework: fcitx5 over D-Bus
// (org.fcitx.Fcitx5 /controller), else IBus through its command.
namespace ui::ime {

enum class Framework { None, Fcitx5, IBus };

// The framework that runs in this session, if any.
Framework RunningFramework();

// Unique names of the input methods the framework offers ("pinyin",
// "keyboard-us", ...); empty without a framework.
QStringList InstalledInputMethods();

// The engine of the focused input context ("" without one, or without a
// framework that says).
QString CurrentInputMethod();

// Asks the framework to switch the focused input context to the engine;
// False without a framework or when it refused.
bool SwitchInputMethod(const QString &name);

// Turns composing off for the focused input context (fcitx5: its keyboard
// layout engine); False without fcitx5.
bool DeactivateInputMethod();

// Gives a widget its input method: empty means none (the widget takes no
// composed input, and while it has the focus the framework types directly,
// so keys arrive as Latin characters; boxes with a name get theirs back on
// their own focus); a name switches the desktop's input method to that
// engine whenever the widget takes the focus. The
// name is kept in the widget's "ImeEngine" property.
void ApplyInputMethod(QWidget *widget, const QString &name);

} // namespace ui::ime
