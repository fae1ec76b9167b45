#pragma once
#include <functional>

namespace ui {

// Ends the program and starts its own executable again, without arguments
// (core::ExecutablePath()). The application is asked to quit first; the new
// instance is a separate process. Tests install a handler to observe it.
void RestartProgram();

using RestartHandler = std::function<void()>;
// Replaces what RestartProgram does; an empty handler restores the real one.
void setRestartHandler(RestartHandler handler);

} // namespace ui
