#pragma once
#include <QString>
#include <QStringList>

// The desktop's input-method framework: fcitx5 over D-Bus
// (org.fcitx.Fcitx5 /controller), else IBus through its command.
namespace ui::ime {

enum class Framework { None, Fcitx5, IBus };

// The framework that runs in this session, if any.
Framework RunningFramework();

// Unique names of the input methods the framework offers ("pinyin",
// "keyboard-us", ...); empty without a framework.
QStringList InstalledInputMethods();

} // namespace ui::ime
